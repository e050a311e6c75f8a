// Scene, Layer and LayerColor: the full-screen nodes. A Scene is the root of what the
// director shows; a Layer is a full-screen node that screens derive from; a LayerColor is a
// plain coloured rectangle. Layers and scenes are placed by their lower-left corner: they
// ignore the anchor point when positioned.
#pragma once

#include "engine/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    const char* typeName() const override { return "Scene"; }
};

class Layer : public Node {
public:
    static Layer* create();
    Layer();
    const char* typeName() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    // Opacity comes from the colour's alpha; the size in points.
    static LayerColor* create(Color4B color, float width, float height);
    // Full screen.
    static LayerColor* create(Color4B color);
    LayerColor(Color4B color, Size size);
    const char* typeName() const override { return "LayerColor"; }

protected:
    void draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) override;
};

} // namespace eng
