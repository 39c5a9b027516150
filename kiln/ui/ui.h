#pragma once
// Everything of kiln/ui in one include.
#include "kiln/ui/button.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/layout_preview.h"
#include "kiln/ui/layout_reader.h"
#include "kiln/ui/list_view.h"
#include "kiln/ui/loading_bar.h"
#include "kiln/ui/page_view.h"
#include "kiln/ui/text.h"
#include "kiln/ui/widget.h"
