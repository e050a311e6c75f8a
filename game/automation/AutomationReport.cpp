/*
 * Describes the running game as JSON in two forms. stateJson gives a summary: the screen, the open
 * dialog, the counters, details of play or shop when that layer is present, and the visible texts.
 * treeJson writes a node and everything below it, hidden nodes included. Both only read the game
 * and build their reply anew on each call, and keys are written in a fixed order, so equal states
 * give equal text.
 */
#include "automation/AutomationReport.h"

#include "app/DemoMode.h"
#include "engine/Director.h"
#include "engine/JsonWriter.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "gameplay/Boosts.h"
#include "gameplay/GameScene.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "shop/ShopScene.h"
#include "targets/BaseTarget.h"
#include "ui/HostPanel.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// The layer class that makes each screen, and the name the automation reports for it.
struct ScreenName {
    // Compared with the node's typeName(), so the two spellings must stay the same.
    const char* layerType;
    const char* name;
};
constexpr ScreenName kScreenNames[] = {
    {"MenuScene", "menu"},
    {"GameScene", "play"},
    {"ShopScene", "shop"},
};

// Every visible label in drawing order: tree order, then stable by global z order.
void collectTexts(eng::Node* node, std::vector<std::pair<float, std::string>>& texts) {
    // A hidden node hides its whole subtree, so its children are not visited either.
    if (!node->isVisible()) {
        return;
    }
    const eng::RefVector<eng::Node>& children = node->getChildren();
    std::size_t i = 0;
    // Children with a negative z order are drawn behind their parent, so their texts come before
    // its own. With children at -1, 0 and 2, the order is -1, the node, 0, 2. This relies on the
    // list being sorted by z order, because the loop stops at the first child that is not
    // negative.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectTexts(children[i], texts);
    }
    if (auto* label = dynamic_cast<eng::Label*>(node)) {
        texts.emplace_back(label->getGlobalZOrder(), label->getString());
    }
    // Goes on from where the first loop stopped, so no child is visited twice.
    for (; i < children.size(); ++i) {
        collectTexts(children[i], texts);
    }
}

// Writes null for empty text, so a reader can tell "none" from a name.
void writeOptionalString(eng::JsonWriter& json, const std::string& text) {
    if (text.empty()) {
        json.nullValue();
    } else {
        json.value(text);
    }
}

// Writes the node, then calls itself for the children in list order. Each call opens and closes
// its own object, which keeps the nesting balanced.
void writeNode(eng::JsonWriter& json, eng::Node* node) {
    json.beginObject();
    json.key("type");
    json.value(node->typeName());
    std::string frame, file, text;
    bool isLabel = false;
    // The first type that matches decides. Nodes of other types leave the three strings empty, and
    // they come out as null.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        frame = sprite->getFrameName();
        file = sprite->getFileName();
    } else if (auto* nine = dynamic_cast<eng::Scale9Sprite*>(node)) {
        file = nine->getFileName();
    } else if (auto* label = dynamic_cast<eng::Label*>(node)) {
        text = label->getString();
        isLabel = true;
    }
    json.key("frame");
    writeOptionalString(json, frame);
    json.key("file");
    writeOptionalString(json, file);
    json.key("text");
    // A label with no text gives "", and a node that is no label gives null; writeOptionalString
    // would make the two look alike.
    if (isLabel) {
        json.value(text);
    } else {
        json.nullValue();
    }
    json.key("tag");
    json.value(node->getTag());
    // A node's position is relative to its parent, so the parent converts it. A node without a
    // parent reports its position unchanged.
    const eng::Vec2 world = node->getParent()
                                ? node->getParent()->convertToWorldSpace(node->getPosition())
                                : node->getPosition();
    const std::pair<const char*, float> numbers[] = {
        {"x", node->getPositionX()},
        {"y", node->getPositionY()},
        {"world_x", world.x},
        {"world_y", world.y},
        {"width", node->getContentSize().width},
        {"height", node->getContentSize().height},
        {"anchor_x", node->getAnchorPoint().x},
        {"anchor_y", node->getAnchorPoint().y},
        {"scale_x", node->getScaleX()},
        {"scale_y", node->getScaleY()},
        {"rotation", node->getRotation()},
    };
    for (const auto& [name, number] : numbers) {
        json.key(name);
        json.value(number);
    }
    json.key("visible");
    json.value(node->isVisible());
    json.key("z");
    json.value(node->getLocalZOrder());
    json.key("global_z");
    json.value(node->getGlobalZOrder());
    json.key("children");
    json.beginArray();
    for (eng::Node* child : node->getChildren()) {
        writeNode(json, child);
    }
    json.endArray();
    json.endObject();
}

// The order of the tests decides when several flags are set: collecting hides swinging, and the
// direction is asked for only when neither holds.
const char* ropeState(const GameScene& play) {
    if (play.isCollectTarget()) {
        return "collecting";
    }
    if (play.isRotateRope()) {
        return "swinging";
    }
    return play.isMoveBackRope() ? "back" : "out";
}

void writePlay(eng::JsonWriter& json, const GameScene& play) {
    json.beginObject();
    json.key("time_left");
    json.value(play.getTimeGame());
    json.key("goal");
    json.value(LevelGame::getGoalMoneyWithLevel(GameScene::mIndexLevelGame));
    json.key("paused");
    json.value(play.isPauseGame());
    json.key("rope");
    json.beginObject();
    json.key("state");
    json.value(ropeState(play));
    json.key("angle");
    json.value(play.getRope()->getRotation());
    json.key("scale_y");
    json.value(play.getRope()->getScaleY());
    json.key("increasing");
    json.value(play.isRotateIncrease());
    json.endObject();
    json.key("hook");
    json.beginObject();
    json.key("x");
    json.value(play.getHook()->getPositionX());
    json.key("y");
    json.value(play.getHook()->getPositionY());
    json.key("closed");
    json.value(play.getHook()->isClosed());
    json.endObject();
    const eng::RefVector<BaseTarget>& all = play.getArrTargetAll();
    json.key("caught");
    // The number is the target's place in the full list, the same as its "index" under "targets"
    // below. It is null while nothing is caught.
    if (play.getTargetEate()) {
        json.value(all.getIndex(play.getTargetEate()));
    } else {
        json.nullValue();
    }
    json.key("boosts");
    json.beginObject();
    for (const BoostName& boost : kBoostNames) {
        json.key(boost.name);
        // `field` is a pointer to a member, so a new row in kBoostNames is reported without a
        // change here.
        json.value(play.getBoosts().*boost.field);
    }
    json.endObject();
    json.key("targets");
    json.beginArray();
    // Goes through the full list rather than the live one, and "live" tells which targets are
    // still in play. An index thus refers to the same list as "caught".
    for (std::size_t i = 0; i < all.size(); ++i) {
        const BaseTarget* target = all[i];
        json.beginObject();
        json.key("index");
        json.value(static_cast<unsigned long>(i));
        json.key("kind");
        json.value(static_cast<int>(target->getTypeTarget()));
        json.key("x");
        json.value(target->getPositionX());
        json.key("y");
        json.value(target->getPositionY());
        json.key("live");
        json.value(play.getArrTargetLive().contains(target));
        json.key("visible");
        json.value(target->isVisible());
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

void writeShop(eng::JsonWriter& json, const ShopScene& shop) {
    json.beginObject();
    json.key("goods");
    json.beginArray();
    // Goods are numbered from 1, so the last one is kGoodCount itself.
    for (std::int32_t good = 1; good <= ShopScene::kGoodCount; ++good) {
        json.beginObject();
        json.key("good");
        json.value(good);
        json.key("price");
        json.value(shop.getPrice(good));
        json.key("shown");
        json.value(shop.isGoodShown(good));
        json.endObject();
    }
    json.endArray();
    json.key("selection");
    json.value(shop.getSelection());
    json.endObject();
}

// The kind of the dialog open over the running scene's layer, or "" when none is open.
std::string dialogNameOf(const eng::Scene* scene) {
    if (!scene) {
        return {};
    }
    // A host panel is looked for first and hides the name of a game dialog open at the same time.
    if (const HostPanel* panel = HostPanel::find(scene)) {
        return panel->getName();
    }
    if (const PopupGame* dialog = PopupGame::openIn(*scene)) {
        // Indexed by the dialog's kind, so the names must stand in the order of those values, and
        // a new kind needs its name added here.
        constexpr const char* kDialogNames[] = {
            "exit", "load_resume", "pause", "instruction", "setting", "exit_shop", "save_failed"};
        return kDialogNames[dialog->getKind()];
    }
    return {};
}

} // namespace

std::string screenNameOf(const eng::Scene* scene) {
    if (!scene) {
        return {};
    }
    // The first child that matches decides. Cut scenes are recognised by their class and other
    // screens by type name; if nothing matches, the result is empty and the state shows null.
    for (eng::Node* child : scene->getChildren()) {
        if (auto* cutScene = dynamic_cast<const PopupScene*>(child)) {
            // Indexed by the cut scene's kind, under the same rule as the dialog names.
            constexpr const char* kCutSceneNames[] = {"goal", "next_level", "game_over", "win"};
            return kCutSceneNames[cutScene->getKind()];
        }
        for (const ScreenName& screen : kScreenNames) {
            // Compares the characters, since equal string literals need not share one address.
            if (std::strcmp(child->typeName(), screen.layerType) == 0) {
                return screen.name;
            }
        }
    }
    return {};
}

// Without a running scene, "scene", "dialog", "play" and "shop" are null and "texts" is an empty
// list. Level, money and dynamite are static values, so they are reported on every screen.
std::string stateJson() {
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    eng::JsonWriter json;
    json.beginObject();
    json.key("frame");
    json.value(static_cast<unsigned long long>(director.getTotalFrames()));
    json.key("scene");
    writeOptionalString(json, screenNameOf(scene));
    json.key("in_transition");
    json.value(director.isInTransition());
    json.key("dialog");
    writeOptionalString(json, dialogNameOf(scene));
    json.key("demo");
    json.value(DemoMode::isDemoRunning());
    json.key("level");
    json.value(GameScene::mIndexLevelGame);
    json.key("money");
    json.value(GameScene::mScoreGame);
    json.key("dynamite");
    json.value(GameScene::mCountBombGame);
    json.key("play");
    if (const GameScene* play = scene ? scene->getChildOfType<const GameScene>() : nullptr) {
        writePlay(json, *play);
    } else {
        json.nullValue();
    }
    json.key("shop");
    if (const ShopScene* shop = scene ? scene->getChildOfType<const ShopScene>() : nullptr) {
        writeShop(json, *shop);
    } else {
        json.nullValue();
    }
    json.key("texts");
    json.beginArray();
    std::vector<std::pair<float, std::string>> texts;
    if (scene) {
        collectTexts(scene, texts);
    }
    // Sorts by global z order alone. The sort must be stable so that equal values keep their tree
    // order: A at 0, B at 1 and C at 0 come out as A, C, B.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : texts) {
        json.value(entry.second);
    }
    json.endArray();
    json.endObject();
    return json.str();
}

// Gives the JSON word null when there is no root, so the reply to `tree` stays valid before a
// scene runs.
std::string treeJson(eng::Node* root) {
    eng::JsonWriter json;
    if (root) {
        writeNode(json, root);
    } else {
        json.nullValue();
    }
    return json.str();
}
