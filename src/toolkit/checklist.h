#pragma once

// CheckList: the task list of a care level. A small button opens a sliding panel with one tick
// mark per finished task; the level reports each finished task with done(n), which plays the
// tick sound, flashes the done picture, plays the task's voice line a second later and, at the
// last task, calls allDoneCallBack once.
//
//   auto checklist = CheckList::create(level.checkListData);
//   checklist->soundData = level.toolUseDoneSound;   // voice line of item n at n - 1; "" = none
//   checklist->allDoneCallBack = [] { ... };          // whatever is set when the last one ticks
//   checklist->setTouchPriority(100);
//   root->addChild(checklist, 100);
//   root->addToTouchResponders(checklist);
//   ...
//   checklist->done(3);                              // item numbers from 1
//
// While the panel is closed the checklist takes touches only on its button; from opening until
// the slide-out has ended it takes every touch on the screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/button_layer.h"
#include "toolkit/checklist_data.h"
#include "toolkit/layer.h"
#include "toolkit/sprite_layer.h"
#include "toolkit/toolkit_tags.h"

namespace engine {
class ColorLayer;
class Sprite;
}  // namespace engine

// One tick mark of the panel.
class CheckListItem : public SpriteLayer {
  public:
    static std::shared_ptr<CheckListItem> create(const std::string& image);
    bool isDone = false;
};

class CheckList : public Layer {
  public:
    static constexpr int kButtonTag = toolkit_tag::checkListButton;
    static constexpr int kCloseTag = toolkit_tag::checkListClose;

    static std::shared_ptr<CheckList> create(const CheckListData& data);
    CheckList();

    int checkCount = 0;
    int checkDoneCounter = 0;
    // Item n's tick mark carries the tag itemTagBase + n inside the panel.
    int itemTagBase = toolkit_tag::checkListItemBase;
    bool test = false;
    // The sliding panel (picture, close button, tick marks) and the dark backdrop behind it.
    std::shared_ptr<SpriteLayer> popup;
    std::shared_ptr<engine::ColorLayer> popupBg;
    // Voice line of item n at index n - 1; an empty entry (or none) plays nothing.
    std::vector<std::string> soundData;
    // Called once, when the last item is ticked.
    std::function<void()> allDoneCallBack;

    // Opens the panel and reveals the done items' marks one by one.
    void show();
    // Slides the panel out.
    void hide();
    // Reports item n (from 1) as finished; out-of-range or repeated reports change nothing.
    void done(int n);
    // Plays item n's voice line, if it has one, 1 second later.
    void playSoundWhenDone(int n);

    std::shared_ptr<ButtonLayer> getButton() const;
    std::shared_ptr<engine::Sprite> getDoneFlash() const { return _doneFlash; }
    std::shared_ptr<CheckListItem> getItem(int n) const;

  private:
    void build(const CheckListData& data);
    // Where the panel waits, one canvas width right of the canvas centre.
    engine::Vec2 parkedPosition() const;

    std::shared_ptr<engine::Sprite> _doneFlash;
};
