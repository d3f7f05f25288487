#pragma once
// The new-user guide: a modal dialog paging through the images that
// "config/GuideRule.json" describes. Pages and their buttons close the guide,
// turn pages, open a screen, run an app URL or open a web page. Closing it in
// any way tells the daily pop-up queue that the guide step is done.
#include <map>
#include <string>

#include "core/Json.h"
#include "core/Ref.h"
#include "hall/uibehave_3/core/DialogBase.h"

namespace engine::ui {
class ImageView;
}

namespace hall {

class GuideLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/guide_layer.csb";
    static constexpr const char* kConfig = "config/GuideRule.json";
    static constexpr const char* kPopUpName = "guide";

    // new(): the guide with the default dimming.
    static core::RefPtr<GuideLayer> create() { return DialogBase::create<GuideLayer>(); }

    // The action of an entry's event (a number or a numeric text) with its arguments.
    void runAction(const core::Json& entry);
    void nextPage();
    void previousPage();

    int currentPage() const { return _viewTag; }
    size_t pageCount() const { return _pages.size(); }
    engine::ui::ImageView* page(int number) const;

protected:
    void onCreate(const core::Args& args) override;
    void onClose() override;

private:
    void showPage(int number);

    std::map<int, core::RefPtr<engine::ui::ImageView>> _pages;
    int _viewTag = 0;
};

}  // namespace hall
