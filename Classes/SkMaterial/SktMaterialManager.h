#pragma once
// The ingredient actors of the screen that is open (fridge desk or pouring
// screen), one per kind, created on first request and asked which actor a
// touch hit. The window that adds an actor to its layout owns it through the
// node tree; the registry keeps a reference to each actor it lists.
#include <map>

#include "Common/Kel_tpls/Singleton.h"
#include "SkMaterial/SktMaterialBase.h"
#include "kiln/base/ref.h"

class SktMaterialManager : public kel::Singleton<SktMaterialManager> {
public:
    // The registered actor of the kind, created (and registered) if there is
    // none; null for a value that names no kind or a kind that cannot be built.
    SktMaterialBase* getMaterial(int type);
    // The registered actor, or null; never creates.
    SktMaterialBase* findMaterial(int type) const;
    // The first actor in ascending kind order whose touch shape holds the
    // world point, whatever its visibility or state; null when none does.
    SktMaterialBase* checkTouchSkMaterial(kiln::Vec2 worldPoint) const;
    // Forgets the kind and takes its actor off its parent at once.
    void clearMaterial(int type);
    // Pauses every skeleton, lets each actor remove itself at the next
    // action step and empties the registry (run when scenes 2 and 3 are left).
    void clearAllMaterial();
    void showMaterial(int type);
    void hideMaterial(int type);
    void hideAllMaterial();

    const std::map<int, kiln::RefPtr<SktMaterialBase>>& getMaterials() const { return m_mapMaterials; }

private:
    static SktMaterialBase* createMaterial(int type);

    std::map<int, kiln::RefPtr<SktMaterialBase>> m_mapMaterials;
};
