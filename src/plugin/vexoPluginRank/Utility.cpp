/*
 * Draws a picture through a mask in the place of a widget, and words a duration given in seconds.
 */
#include "plugin/vexoPluginRank/Utility.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"

namespace hall::vexoPluginRank {

void Utility::clipAndSetImg(engine::Node* widget, const std::string& imagePath, const std::string& maskPath,
                            double scale) {
    // The clipping node becomes a sibling of the widget, so a widget without a parent is left
    // untouched and visible.
    engine::Node* parent = widget->getParent();
    if (!parent) return;
    auto stencil = engine::Sprite::create(maskPath);
    stencil->setScale(scale);
    stencil->setPosition(widget->getPosition());
    auto clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5);
    auto face = engine::Sprite::create(imagePath);
    // The picture takes the mask's size and scale, so an image of other dimensions still fills the
    // opening.
    face->setContentSize(stencil->getContentSize());
    face->setScale(scale);
    face->setPosition(widget->getPosition());
    clip->addChild(face);
    clip->setName(widget->getName() + "_clip");
    parent->addChild(clip, widget->getLocalZOrder());
    widget->setVisible(false);
}

// Leftover seconds are dropped: 3900 gives "1小时 5分钟", 1500 gives "25分钟" and 59 gives "0分钟".
std::string Utility::formatTime(int64_t seconds) {
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds % 3600) / 60;
    if (hours >= 1) return std::to_string(hours) + "小时 " + std::to_string(minutes) + "分钟";
    return std::to_string(seconds / 60) + "分钟";
}

}  // namespace hall::vexoPluginRank
