/*
 * Builds a label in the dialogs' shared font and applies the anchor, position and text colour the
 * caller chose.
 */
#include "ui/DialogLook.h"

namespace dialog_look {

eng::Label* text(const std::string& content, float size, eng::Color4B color, eng::Vec2 position,
                 eng::Vec2 anchor) {
    eng::Label* label = eng::Label::createWithTTF(content, kFont, size);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setTextColor(color);
    return label;
}

} // namespace dialog_look
