/*
 * Builds scenes and layers that fill the window and draws the plain coloured rectangle. The window
 * size is read from the director when a node is constructed, and nothing here follows a later
 * change of it.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/RenderQueue.h"

namespace eng {

namespace {
void makeFullScreen(Node* node) {
    // The position places the lower-left corner, yet the centre anchor still counts: scaling and
    // rotation happen around the middle of the node.
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setContentSize(Director::getInstance().getWinSize());
}
} // namespace

Scene* Scene::create() {
    Scene* scene = makeAutoreleased<Scene>();
    scene->init();
    return scene;
}

Scene::Scene() {
    makeFullScreen(this);
}

Layer* Layer::create() {
    Layer* layer = makeAutoreleased<Layer>();
    layer->init();
    return layer;
}

Layer::Layer() {
    makeFullScreen(this);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    LayerColor* layer = makeAutoreleased<LayerColor>(color, Size(width, height));
    layer->init();
    return layer;
}

LayerColor* LayerColor::create(Color4B color) {
    return create(color, Director::getInstance().getWinSize().width,
                  Director::getInstance().getWinSize().height);
}

LayerColor::LayerColor(Color4B color, Size size) {
    // The Layer constructor has already set the full window size; this replaces it.
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (opacity == 0) {
        // The opacity passed in already includes the parents', so a faded-out parent skips the
        // rectangle too.
        return;
    }
    const Size s = getContentSize();
    const Color3B c = getColor();
    queue.addSolid({toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                    toWorld.apply({s.width, s.height}), toWorld.apply({0, s.height})},
                   {c.r, c.g, c.b, opacity});
}

} // namespace eng
