#include "kiln/ui/layout_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"
#include "kiln/ui/button.h"
#include "kiln/ui/image_view.h"
#include "kiln/ui/layout.h"
#include "kiln/ui/list_view.h"
#include "kiln/ui/loading_bar.h"
#include "kiln/ui/page_view.h"
#include "kiln/ui/picture.h"
#include "kiln/ui/text.h"

namespace kiln {
namespace ui {

namespace {

using Value = rapidjson::Value;

// Shared by all loads and overwritten by each one, so read it straight after the load of interest.
// Failures before a Reader exists set it to 1; otherwise it takes the Reader's total.
int g_lastProblems = 0;

// Reads one file; every problem becomes one log line naming the file and the widget.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    int problems() const { return problems_; }

    // Builds the widget for v together with everything below it, calling itself through readList
    // for nested entries. `where` is the path of the entry, such as "root/children[2]", and names
    // widgets that have no name of their own. A null defaultType means the entry is expected to
    // state its type. Null comes back only for an entry that is not an object, which the caller
    // then leaves out.
    Widget* readWidget(const Value& v, const std::string& where, const char* defaultType) {
        if (!v.IsObject()) {
            problem(where, "not an object; skipped");
            return nullptr;
        }
        // The helpers from here on call FindMember, which RapidJSON permits only on objects, so
        // the IsObject test has to come first.
        std::string who = describe(v, where);
        std::string type = defaultType ? defaultType : "";
        auto typeIt = v.FindMember("type");
        if (typeIt != v.MemberEnd()) {
            // A \"type\" that is not a string, null included, is reported and the default stays in
            // force; with no default the empty string remains and makeWidget builds a plain Node.
            if (typeIt->value.IsString()) type = typeIt->value.GetString();
            else problem(who, "\"type\" must be a string");
        } else if (!defaultType) {
            problem(who, "no \"type\"; read as a plain Node");
        }
        Widget* w = makeWidget(type, who);
        // Keys are checked against the type as written in the file, not against the widget that
        // was built. An unknown type therefore accepts only the common keys, and each
        // type-specific field it carries is reported as well.
        checkKeys(v, type, who);
        applyTypeFields(w, v, who);
        // Common fields follow the type's own, so a declared size is set after the pictures have
        // been loaded. Children come last, when this widget already has its size and, for a list,
        // its direction and margin.
        applyCommonFields(w, v, who);
        readChildren(w, v, where);
        return w;
    }

private:
    // ---------------------------------------------------------------- reporting

    void problem(const std::string& who, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        // The format attribute above counts the hidden `this` as argument 1, which makes `format`
        // number 3 and the first variadic argument number 4. vsnprintf cuts a message that does
        // not fit after 511 characters and still terminates it, so a long value from the file
        // cannot overrun the buffer.
        char text[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        ++problems_;
        logError("Layout \"%s\": %s: %s", file_.c_str(), who.c_str(), text);
    }

    // Picks the label used in log lines: the name when it is a non-empty string, otherwise the
    // path. It reads the JSON rather than the widget, so it works before the widget exists. A
    // \"name\" of the wrong type falls back to the path here and is reported later by
    // applyCommonFields.
    static std::string describe(const Value& v, const std::string& where) {
        auto it = v.FindMember("name");
        if (it != v.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0)
            return std::string("widget \"") + it->value.GetString() + "\"";
        return "unnamed widget at " + where;
    }

    // ---------------------------------------------------------------- typed fields

    const Value* member(const Value& v, const char* key) {
        // An explicit null counts as absent, so \"size\": null keeps the default without a problem
        // being logged. The pointer refers into the document and is valid only while that document
        // lives.
        auto it = v.FindMember(key);
        return it == v.MemberEnd() || it->value.IsNull() ? nullptr : &it->value;
    }

    // Returns false both for a missing field, silently, and for one of the wrong type, with a log
    // line. In either case `out` is left untouched, so callers must test the result before using a
    // variable that may still hold an earlier field's value.
    bool number(const Value& v, const char* key, const std::string& who, float& out) {
        const Value* m = member(v, key);
        if (!m) return false;
        if (!m->IsNumber()) {
            problem(who, "\"%s\" must be a number", key);
            return false;
        }
        out = static_cast<float>(m->GetDouble());
        return true;
    }

    bool integer(const Value& v, const char* key, const std::string& who, int& out) {
        const Value* m = member(v, key);
        if (!m) return false;
        // IsInt looks at how the number was stored, not just at its value: 2 passes, while 2.0 was
        // parsed as a double and is refused, as is a number outside the range of int.
        if (!m->IsInt()) {
            problem(who, "\"%s\" must be a whole number", key);
            return false;
        }
        out = m->GetInt();
        return true;
    }

    bool boolean(const Value& v, const char* key, const std::string& who, bool& out) {
        const Value* m = member(v, key);
        if (!m) return false;
        if (!m->IsBool()) {
            problem(who, "\"%s\" must be true or false", key);
            return false;
        }
        out = m->GetBool();
        return true;
    }

    bool string(const Value& v, const char* key, const std::string& who, std::string& out) {
        const Value* m = member(v, key);
        if (!m) return false;
        if (!m->IsString()) {
            problem(who, "\"%s\" must be a string", key);
            return false;
        }
        out = m->GetString();
        return true;
    }

    bool pair(const Value& v, const char* key, const std::string& who, float& a, float& b) {
        const Value* m = member(v, key);
        if (!m) return false;
        // The length is tested before the elements are indexed, since RapidJSON asserts on an
        // index past the end. Both outputs are written only once both elements have passed, so a
        // half-valid pair changes neither.
        if (!m->IsArray() || m->Size() != 2 || !(*m)[0].IsNumber() || !(*m)[1].IsNumber()) {
            problem(who, "\"%s\" must be an array of 2 numbers", key);
            return false;
        }
        a = static_cast<float>((*m)[0].GetDouble());
        b = static_cast<float>((*m)[1].GetDouble());
        return true;
    }

    bool byte(const Value& v, const char* key, const std::string& who, uint8_t& out) {
        int n = 0;
        // Reads into an int first so that the range can be tested before narrowing; a cast
        // straight to uint8_t would turn 256 into 0. A wrong type has already been reported by
        // integer, so only the range needs a message here.
        if (!integer(v, key, who, n)) return false;
        if (n < 0 || n > 255) {
            problem(who, "\"%s\" must be 0..255 (got %d)", key, n);
            return false;
        }
        out = static_cast<uint8_t>(n);
        return true;
    }

    // [r, g, b] or, where alpha is allowed, [r, g, b, a]; each 0..255.
    bool color(const Value& v, const char* key, const std::string& who, Color4B& out, bool allowAlpha) {
        const Value* m = member(v, key);
        if (!m) return false;
        bool ok = m->IsArray() && (m->Size() == 3 || (allowAlpha && m->Size() == 4));
        // `ok` is part of the loop condition, so a wrong length skips the loop and the first bad
        // element ends it. Elements are read with GetInt only after IsInt has accepted them. With
        // allowAlpha false, [255, 0, 0, 128] fails on its length and the whole colour is refused
        // rather than trimmed.
        for (rapidjson::SizeType i = 0; ok && i < m->Size(); ++i)
            ok = (*m)[i].IsInt() && (*m)[i].GetInt() >= 0 && (*m)[i].GetInt() <= 255;
        if (!ok) {
            problem(who, "\"%s\" must be an array of %s whole numbers 0..255", key, allowAlpha ? "3 or 4" : "3");
            return false;
        }
        auto c = [m](rapidjson::SizeType i) { return static_cast<uint8_t>((*m)[i].GetInt()); };
        // Three components give full opacity: [10, 20, 30] becomes (10, 20, 30, 255).
        out = Color4B(c(0), c(1), c(2), m->Size() == 4 ? c(3) : 255);
        return true;
    }

    // ---------------------------------------------------------------- widgets

    Widget* makeWidget(const std::string& type, const std::string& who) {
        // Type names are matched exactly, including case, so \"panel\" is unknown. An empty type
        // is accepted quietly because readWidget has already reported why it is empty. A type
        // added here also needs its keys in checkKeys and, if it has fields of its own, a branch
        // in applyTypeFields.
        if (type == "Panel") return Layout::create();
        if (type == "Image") return ImageView::create();
        if (type == "Button") return Button::create();
        if (type == "Text") return Text::create();
        if (type == "LoadingBar") return LoadingBar::create();
        if (type == "PageView") return PageView::create();
        if (type == "ListView") return ListView::create();
        if (type == "Node" || type.empty()) return Widget::create();
        problem(who, "unknown type \"%s\"; read as a plain Node", type.c_str());
        return Widget::create();
    }

    // Catches misspelt keys, which the field helpers would otherwise treat as simply absent. It
    // only reports: nothing is removed from v and the widget is still filled in. The key lists
    // must be kept in step with the fields read below, or a field that works would be logged as
    // ignored.
    void checkKeys(const Value& v, const std::string& type, const std::string& who) {
        static const std::set<std::string> common = {
            "type", "name", "tag", "position", "anchor", "size", "scale", "rotation", "zOrder", "visible",
            "opacity", "color", "touchEnabled", "enabled", "bright", "swallowTouches", "children", "comment"};
        static const std::set<std::string> panel = {"backgroundColor", "backgroundOpacity", "backgroundImage",
                                                    "backgroundStretch", "clipping"};
        std::set<std::string> allowed = common;
        auto add = [&allowed](std::initializer_list<const char*> keys) {
            for (const char* k : keys) allowed.insert(k);
        };
        // PageView and ListView take the panel keys on top of their own, matching applyTypeFields,
        // where the Layout branch runs for them too.
        if (type == "Panel" || type == "PageView" || type == "ListView") allowed.insert(panel.begin(), panel.end());
        if (type == "Image") add({"image"});
        if (type == "Button") add({"image", "pressedImage", "disabledImage", "text", "fontSize", "fontFile", "textColor"});
        if (type == "Text") add({"text", "fontSize", "fontFile", "textColor", "alignment", "wrapWidth"});
        if (type == "LoadingBar") add({"image", "percent", "direction"});
        if (type == "PageView") add({"pages", "swipe", "currentPage"});
        if (type == "ListView") add({"items", "direction", "itemsMargin"});
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            std::string key = it->name.GetString();
            if (!allowed.count(key)) problem(who, "unknown field \"%s\" (ignored)", key.c_str());
        }
    }

    // Loads nothing itself: the caller makes the load call inside the argument list and passes its
    // result as `loaded`. Keeping the report here gives the different picture fields one wording.
    void loadPicture(const std::string& who, const char* key, const std::string& name, bool loaded) {
        if (!loaded) problem(who, "cannot load %s \"%s\" (missing or not a picture); left empty", key, name.c_str());
    }

    // Chooses the fields by the real class of the widget, so an unknown type that became a plain
    // Widget matches no branch. `s` and the small locals are reused from field to field, which
    // works because each is read only after its helper returned true.
    void applyTypeFields(Widget* w, const Value& v, const std::string& who) {
        std::string s;
        // Stands apart from the chain below because a ListView is also a Layout: it must get its
        // background and clipping here and still reach its own branch.
        if (auto* layout = dynamic_cast<Layout*>(w)) {
            Color4B c;
            // Setting the colour also switches the solid background on, so a file needs no
            // separate key for that. An opacity given without a colour is stored but shows nothing
            // while the type is NONE.
            if (color(v, "backgroundColor", who, c, false)) layout->setBackGroundColor(Color3B(c.r, c.g, c.b));
            uint8_t o = 0;
            if (byte(v, "backgroundOpacity", who, o)) layout->setBackGroundColorOpacity(o);
            bool b = false;
            if (boolean(v, "backgroundStretch", who, b)) layout->setBackGroundImageStretched(b);
            if (string(v, "backgroundImage", who, s))
                loadPicture(who, "backgroundImage", s, layout->setBackGroundImage(s));
            if (boolean(v, "clipping", who, b)) layout->setClippingEnabled(b);
        }
        if (auto* image = dynamic_cast<ImageView*>(w)) {
            if (string(v, "image", who, s)) loadPicture(who, "image", s, image->loadTexture(s));
        } else if (auto* button = dynamic_cast<Button*>(w)) {
            if (string(v, "image", who, s)) loadPicture(who, "image", s, button->loadTextureNormal(s));
            if (string(v, "pressedImage", who, s)) loadPicture(who, "pressedImage", s, button->loadTexturePressed(s));
            if (string(v, "disabledImage", who, s))
                loadPicture(who, "disabledImage", s, button->loadTextureDisabled(s));
            if (string(v, "fontFile", who, s)) button->setTitleFontName(s);
            float f = 0;
            if (number(v, "fontSize", who, f)) button->setTitleFontSize(f);
            Color4B c;
            if (color(v, "textColor", who, c, false)) button->setTitleColor(Color3B(c.r, c.g, c.b));
            if (string(v, "text", who, s)) button->setTitleText(s);
        } else if (auto* text = dynamic_cast<Text*>(w)) {
            if (string(v, "fontFile", who, s)) text->setFontName(s);
            float f = 0;
            if (number(v, "fontSize", who, f)) text->setFontSize(f);
            Color4B c;
            // Text accepts an alpha component here; a Button's title colour does not and passes on
            // only the three colour parts.
            if (color(v, "textColor", who, c, true)) text->setTextColor(c);
            if (string(v, "alignment", who, s)) {
                if (s == "left") text->setTextHorizontalAlignment(TextHAlignment::LEFT);
                else if (s == "center") text->setTextHorizontalAlignment(TextHAlignment::CENTER);
                else if (s == "right") text->setTextHorizontalAlignment(TextHAlignment::RIGHT);
                else problem(who, "\"alignment\" must be \"left\", \"center\" or \"right\"");
            }
            // A negative width is raised to 0 without a report, so -20 acts like 0. The height is
            // passed as 0 in either case.
            if (number(v, "wrapWidth", who, f)) text->setTextAreaSize(Size(std::max(0.0f, f), 0));
            if (string(v, "text", who, s)) text->setString(s);
        } else if (auto* bar = dynamic_cast<LoadingBar*>(w)) {
            if (string(v, "image", who, s)) loadPicture(who, "image", s, bar->loadTexture(s));
            float f = 0;
            if (number(v, "percent", who, f)) bar->setPercent(f);
            if (string(v, "direction", who, s)) {
                if (s == "left") bar->setDirection(LoadingBar::Direction::LEFT);
                else if (s == "right") bar->setDirection(LoadingBar::Direction::RIGHT);
                else problem(who, "\"direction\" must be \"left\" or \"right\"");
            }
        } else if (auto* list = dynamic_cast<ListView*>(w)) {
            if (string(v, "direction", who, s)) {
                if (s == "vertical") list->setDirection(ListView::Direction::VERTICAL);
                else if (s == "horizontal") list->setDirection(ListView::Direction::HORIZONTAL);
                else problem(who, "\"direction\" must be \"vertical\" or \"horizontal\"");
            }
            float f = 0;
            if (number(v, "itemsMargin", who, f)) list->setItemsMargin(f);
        } else if (auto* pages = dynamic_cast<PageView*>(w)) {
            bool b = true;
            if (boolean(v, "swipe", who, b)) pages->setSwipeEnabled(b);
        }
    }

    // Applies the fields shared by all widget types. A field that is absent or invalid makes no
    // setter call, so the widget keeps whatever its constructor or the type fields gave it.
    void applyCommonFields(Widget* w, const Value& v, const std::string& who) {
        std::string s;
        if (string(v, "name", who, s)) w->setName(s);
        int n = 0;
        if (integer(v, "tag", who, n)) w->setTag(n);
        float a = 0, b = 0;
        if (pair(v, "size", who, a, b)) {
            // One negative side rejects the whole size: [100, -1] leaves both width and height as
            // they were. Zero is accepted.
            if (a < 0 || b < 0) {
                problem(who, "\"size\" must not be negative");
            } else {
                w->ignoreContentAdaptWithSize(false);
                w->setContentSize(Size(a, b));
            }
        }
        if (pair(v, "anchor", who, a, b)) w->setAnchorPoint(Vec2(a, b));
        if (pair(v, "position", who, a, b)) w->setPosition(Vec2(a, b));
        // Takes two forms: 2 scales both axes alike, [2, 1] scales each by its own factor.
        // Anything else falls to pair, whose message then mentions only the array form.
        if (const Value* m = member(v, "scale")) {
            if (m->IsNumber()) w->setScale(static_cast<float>(m->GetDouble()));
            else if (pair(v, "scale", who, a, b)) w->setScale(a, b);
        }
        if (number(v, "rotation", who, a)) w->setRotation(a);
        // Stored on the widget before it has a parent; readChildren passes the value on when it
        // adds the child.
        if (integer(v, "zOrder", who, n)) w->setLocalZOrder(n);
        bool flag = false;
        if (boolean(v, "visible", who, flag)) w->setVisible(flag);
        uint8_t o = 0;
        if (byte(v, "opacity", who, o)) w->setOpacity(o);
        Color4B c;
        if (color(v, "color", who, c, false)) w->setColor(Color3B(c.r, c.g, c.b));
        if (boolean(v, "touchEnabled", who, flag)) w->setTouchEnabled(flag);
        if (boolean(v, "swallowTouches", who, flag)) w->setSwallowTouches(flag);
        if (boolean(v, "enabled", who, flag)) w->setEnabled(flag);
        if (boolean(v, "bright", who, flag)) w->setBright(flag);
    }

    // Children, pages and items, each read on its own so that one bad entry loses only itself.
    void readList(const Value& v, const char* key, const std::string& where, const std::string& who,
                  const char* defaultType, const std::function<void(Widget*, const std::string&)>& add) {
        // Walks one array and gives each widget that could be read to `add`, which decides how it
        // is attached. An absent or null array is fine and means no entries.
        const Value* m = member(v, key);
        if (!m) return;
        if (!m->IsArray()) {
            problem(who, "\"%s\" must be an array", key);
            return;
        }
        for (rapidjson::SizeType i = 0; i < m->Size(); ++i) {
            // The index is the position in the file, counting skipped entries, so
            // \"root/children[3]\" points at the fourth entry even if an earlier one was dropped.
            std::string at = where + "/" + key + "[" + std::to_string(i) + "]";
            if (Widget* child = readWidget((*m)[i], at, defaultType)) add(child, at);
        }
    }

    void readChildren(Widget* w, const Value& v, const std::string& where) {
        // Worked out again from v because readWidget passes on only the path, which the nested
        // entries need as their prefix.
        std::string who = describe(v, where);
        if (auto* pages = dynamic_cast<PageView*>(w)) {
            // Pages default to \"Panel\", so a page may leave out its type without a report,
            // unlike items and children, which pass a null default. The class decides what is
            // accepted, so a ListView also passes as a page because it derives from Layout.
            readList(v, "pages", where, who, "Panel", [&](Widget* page, const std::string& at) {
                if (auto* layout = dynamic_cast<Layout*>(page)) {
                    pages->addPage(layout);
                } else {
                    // The callback sees only the finished widget, not its JSON, so the label is
                    // put together from the widget's name in the same wording as describe.
                    std::string name = page->getName();
                    problem(name.empty() ? "unnamed widget at " + at : "widget \"" + name + "\"",
                            "not a Panel, so it cannot be a page; skipped");
                }
            });
            int current = 0;
            // Must come after the pages have been added, so that the index refers to pages that
            // exist.
            if (integer(v, "currentPage", who, current)) pages->setCurrentPageIndex(current);
        } else if (member(v, "pages")) {
            problem(who, "\"pages\" given but it is not a PageView (ignored)");
        }
        if (auto* list = dynamic_cast<ListView*>(w)) {
            // Items already carry their size, anchor and scale at this point, and the list
            // measures them as they arrive. It then moves them into its stack, so a \"position\"
            // given for an item does not decide where it ends up.
            readList(v, "items", where, who, nullptr, [&](Widget* item, const std::string&) { list->pushBackCustomItem(item); });
        } else if (member(v, "items")) {
            problem(who, "\"items\" given but it is not a ListView (ignored)");
        }
        // Runs for every widget type, so a PageView or ListView can hold plain children besides
        // its pages or items. The z order read from the child's own fields is passed along
        // explicitly.
        readList(v, "children", where, who, nullptr, [&](Widget* child, const std::string&) {
            w->addChild(child, child->getLocalZOrder());
        });
    }

    std::string file_;
    int problems_ = 0;
};

void lineAndColumn(const std::string& text, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

Widget* LayoutReader::load(const std::string& path) {
    g_lastProblems = 0;
    if (!FileUtils::instance().isFileExist(path)) {
        g_lastProblems = 1;
        logError("Layout \"%s\": file not found", path.c_str());
        return nullptr;
    }
    std::string text;
    bool read = FileUtils::instance().readText(path, text, FileKind::Layout);  // a failure is logged there
    if (!read || text.empty()) {
        g_lastProblems = 1;
        if (read) logError("Layout \"%s\": file is empty", path.c_str());
        return nullptr;
    }
    return loadFromString(text, path);
}

Widget* LayoutReader::loadFromString(const std::string& json, const std::string& fileName) {
    g_lastProblems = 0;
    PictureLogScope quiet;  // the reader reports missing pictures itself, with the widget's name
    rapidjson::Document doc;
    std::string error;
    if (!parseJsonDocument(doc, json, error)) {
        g_lastProblems = 1;
        // parseJsonDocument can also refuse text without a syntax error. Only a syntax error has
        // an offset to turn into a line and column; otherwise its own error text is logged.
        if (doc.HasParseError()) {
            int line = 0, column = 0;
            lineAndColumn(json, doc.GetErrorOffset(), line, column);
            logError("Layout \"%s\": not valid JSON at line %d, column %d: %s", fileName.c_str(), line, column,
                     rapidjson::GetParseError_En(doc.GetParseError()));
        } else {
            logError("Layout \"%s\": refused, %s", fileName.c_str(), error.c_str());
        }
        return nullptr;
    }
    // Valid JSON may still be an array or a bare value. Stopping here means readWidget gets an
    // object and so does not return null for the root.
    if (!doc.IsObject()) {
        g_lastProblems = 1;
        logError("Layout \"%s\": the root must be an object (a widget)", fileName.c_str());
        return nullptr;
    }
    Reader reader(fileName);
    Widget* root = reader.readWidget(doc, "root", nullptr);
    // Copied only after the whole tree has been read, since nested widgets add to the same count.
    g_lastProblems = reader.problems();
    return root;
}

int LayoutReader::getLastProblemCount() { return g_lastProblems; }

}  // namespace ui
}  // namespace kiln
