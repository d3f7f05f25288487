/*
 * Stores what describes a progress bar: percent, fill side, texture name and scale-9 flag. The
 * setters only record values, and a clone is a fresh bar that copySpecialProperties() then fills.
 */
#pragma once
// A bar filled to a percent (0..100) from one side.
#include "engine/ui/Widget.h"

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };
    static core::RefPtr<LoadingBar> create();
    static core::RefPtr<LoadingBar> create(const std::string& texture, double percent = 0);
    LoadingBar() = default;
    std::string getDescription() const override { return "LoadingBar"; }

    void setPercent(double percent);
    double getPercent() const { return _percent; }
    void setDirection(Direction d) { _direction = d; }
    Direction getDirection() const { return _direction; }
    // Only keeps the name; the file is not opened or checked here.
    void loadTexture(const std::string& file, TextureResType = TextureResType::LOCAL) { _texture = file; }
    const std::string& getTextureFile() const { return _texture; }
    void setScale9Enabled(bool e) { _scale9 = e; }

protected:
    core::RefPtr<Node> createCloneInstance() const override { return core::make<LoadingBar>(); }
    void copySpecialProperties(const Widget& from) override;

    // A field added here must also be copied in copySpecialProperties(), or clones fall back to
    // its default.
    double _percent = 0;
    Direction _direction = Direction::LEFT;
    std::string _texture;
    bool _scale9 = false;
};

}  // namespace engine::ui
