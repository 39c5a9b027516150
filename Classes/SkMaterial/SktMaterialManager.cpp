/*
 * Keeps one actor per ingredient kind in a map ordered by kind, building it on the first
 * getMaterial call. Touch lookup and hiding all work on whatever is registered at that moment.
 * Both clear functions drop the map's reference, but one detaches the actor at once and the other
 * through an action.
 */
#include "SkMaterial/SktMaterialManager.h"

#include "SkMaterial/SktCandy.h"
#include "SkMaterial/SktEgg.h"
#include "SkMaterial/SktFanqie.h"
#include "SkMaterial/SktMianfen.h"
#include "SkMaterial/SktMilk.h"
#include "SkMaterial/SktMogu.h"
#include "SkMaterial/SktSugar.h"
#include "SkMaterial/SktWater.h"
#include "kiln/actions/actions.h"
#include "kiln/spine/skeleton_animation.h"

SktMaterialBase* SktMaterialManager::createMaterial(int type) {
    switch (type) {
    case ESKMATERIAL_TYPE_EGG: return SktEgg::create();
    case ESKMATERIAL_TYPE_SUGAR: return SktSugar::create();
    case ESKMATERIAL_TYPE_MILK: return SktMilk::create();
    case ESKMATERIAL_TYPE_FLOUR: return SktMianfen::create();
    case ESKMATERIAL_TYPE_WATER: return SktWater::create();
    case ESKMATERIAL_TYPE_CANDY: return SktCandy::create();
    case ESKMATERIAL_TYPE_MUSHROOM: return SktMogu::create();
    case ESKMATERIAL_TYPE_TOMATO: return SktFanqie::create();
    default: return nullptr;
    }
}

SktMaterialBase* SktMaterialManager::getMaterial(int type) {
    if (SktMaterialBase* found = findMaterial(type)) return found;
    SktMaterialBase* actor = createMaterial(type);
    // A failed build is not registered, so the next request tries again. The map's reference keeps
    // the autoreleased actor alive before it has a parent.
    if (actor) m_mapMaterials[type] = actor;
    return actor;
}

SktMaterialBase* SktMaterialManager::findMaterial(int type) const {
    auto it = m_mapMaterials.find(type);
    return it == m_mapMaterials.end() ? nullptr : it->second.get();
}

// Each skeleton has its own coordinates, so the point is converted per actor. Where an egg (1) and
// milk (3) overlap, the egg is returned, whichever is drawn on top.
SktMaterialBase* SktMaterialManager::checkTouchSkMaterial(kiln::Vec2 worldPoint) const {
    for (const auto& entry : m_mapMaterials) {
        SktMaterialBase* actor = entry.second.get();
        kiln::SkeletonAnimation* ani = actor->getAni();
        if (!ani) continue;
        if (actor->checkTouchInSkAni(ani->convertToNodeSpace(worldPoint))) return actor;
    }
    return nullptr;
}

void SktMaterialManager::clearMaterial(int type) {
    auto it = m_mapMaterials.find(type);
    if (it == m_mapMaterials.end()) return;
    // Holds the actor through the erase, which could otherwise free it before removeFromParent is
    // called.
    kiln::RefPtr<SktMaterialBase> actor = it->second;
    m_mapMaterials.erase(it);
    actor->removeFromParent(true);
}

void SktMaterialManager::clearAllMaterial() {
    for (auto& entry : m_mapMaterials) {
        SktMaterialBase* actor = entry.second.get();
        if (!actor->getAni()) continue;
        actor->getAni()->pause();
        // Once the map is cleared, the parent's reference keeps the actor alive until this action
        // runs.
        actor->runAction(kiln::RemoveSelf::create());
    }
    m_mapMaterials.clear();
}

void SktMaterialManager::showMaterial(int type) {
    if (SktMaterialBase* actor = getMaterial(type)) actor->setVisible(true);
}

// Goes through getMaterial, so a kind not yet registered is built and registered hidden.
void SktMaterialManager::hideMaterial(int type) {
    if (SktMaterialBase* actor = getMaterial(type)) actor->setVisible(false);
}

void SktMaterialManager::hideAllMaterial() {
    for (auto& entry : m_mapMaterials) entry.second->setVisible(false);
}
