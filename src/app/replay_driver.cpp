/*
 * Turns the timed events of a replay script into actions tied to single frames, and plays them on
 * a ReplayTarget with a fixed time step. scheduleReplay expands and sorts events known beforehand;
 * readFeed does the same for one event at a time while the game runs, inserting the results into
 * the same list. run owns the clock: in each frame it reads the feed, performs what is due,
 * decides whether to stop, and only then steps the game. Actions before the index `next` have been
 * played, and those from it on stay sorted by frame.
 */
#include "app/replay_driver.h"

#include <algorithm>
#include <cmath>

#include "app/player_log.h"

namespace app {
namespace {

// Carries the script line along, so that a failure during play can still point to the event that
// caused it, even when one event became several actions.
ReplayAction actionAt(const ReplayEvent& event, ReplayVerb verb, int64_t frame, double x = 0,
                      double y = 0) {
    ReplayAction action;
    action.frame = frame;
    action.verb = verb;
    action.x = static_cast<float>(x);
    action.y = static_cast<float>(y);
    action.text = event.text;
    action.line = event.line;
    return action;
}

// Meant for touch verbs only; Cancel is the one that reaches the default.
TouchPhaseIn phaseOf(ReplayVerb verb) {
    switch (verb) {
        case ReplayVerb::Down:
            return TouchPhaseIn::Began;
        case ReplayVerb::Move:
            return TouchPhaseIn::Moved;
        case ReplayVerb::Up:
            return TouchPhaseIn::Ended;
        default:
            return TouchPhaseIn::Cancelled;
    }
}

}  // namespace

// Rounds up, so nothing plays before its written time: 0.51 s at 60 fps is 30.6 and becomes frame
// 31.
int64_t frameForTime(double seconds, int fps) {
    // The first frame whose time is not earlier than `seconds`, forgiving rounding noise
    // so that "0.1" at 10 fps is frame 1, not 2.
    return static_cast<int64_t>(std::ceil(seconds * fps - 1e-6));
}

std::vector<ReplayAction> scheduleReplay(const std::vector<ReplayEvent>& events, int fps) {
    std::vector<ReplayAction> actions;
    for (const ReplayEvent& event : events) {
        const int64_t frame = frameForTime(event.time, fps);
        const auto& n = event.numbers;
        switch (event.verb) {
            case ReplayVerb::Tap:
                actions.push_back(actionAt(event, ReplayVerb::Down, frame, n[0], n[1]));
                // A frame later, so that the game runs one step with the finger down.
                actions.push_back(actionAt(event, ReplayVerb::Up, frame + 1, n[0], n[1]));
                break;
            case ReplayVerb::Drag: {
                const double duration = n[4];
                const int64_t steps = dragSteps(event, fps);
                actions.push_back(actionAt(event, ReplayVerb::Down, frame, n[0], n[1]));
                // Starts at 1 because the Down already stands at the start point. A drag from x 0
                // to 100 at 1 s, lasting 0.5 s in 5 steps at 60 fps, moves to 20 at frame 66, 40
                // at 72 and so on to 100 at frame 90. With no steps the loop is skipped, and so is
                // the division.
                for (int64_t i = 1; i <= steps; ++i) {
                    const double t = static_cast<double>(i) / static_cast<double>(steps);
                    actions.push_back(actionAt(event, ReplayVerb::Move,
                                               frameForTime(event.time + duration * t, fps),
                                               n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t));
                }
                // Falls on the same frame and point as the last move; being added after it keeps
                // it behind it once sorted.
                actions.push_back(actionAt(event, ReplayVerb::Up,
                                           frameForTime(event.time + duration, fps), n[2], n[3]));
                break;
            }
            case ReplayVerb::Down:
            case ReplayVerb::Move:
            case ReplayVerb::Up:
            case ReplayVerb::Cancel:
                actions.push_back(actionAt(event, event.verb, frame, n[0], n[1]));
                break;
            case ReplayVerb::Answer: {
                ReplayAction action = actionAt(event, event.verb, frame);
                action.button = static_cast<int>(n[0]);
                actions.push_back(action);
                break;
            }
            default:
                actions.push_back(actionAt(event, event.verb, frame));
                break;
        }
    }
    // Needed because an expanded event reaches past the ones written after it: a tap at frame 10
    // has its Up at 11, behind another event at 10. The sort must be stable, or actions sharing a
    // frame could lose their script order and an Up could overtake its Down.
    std::stable_sort(
        actions.begin(), actions.end(),
        [](const ReplayAction& a, const ReplayAction& b) { return a.frame < b.frame; });
    return actions;
}

ReplayDriver::ReplayDriver(std::vector<ReplayAction> actions, int fps, std::optional<double> until)
    : actions_(std::move(actions)), fps_(fps) {
    // Without an end time untilFrame_ stays empty, and the end of the script ends the run.
    if (until) {
        untilFrame_ = frameForTime(*until, fps);
    }
}

// False means the action failed; run counts it and plays on. Each action is logged before it is
// carried out, so whatever the target logs in response follows its cause.
bool ReplayDriver::perform(const ReplayAction& action, ReplayTarget& target, double now) {
    const char* verb = verbName(action.verb).data();
    switch (action.verb) {
        case ReplayVerb::Down:
        case ReplayVerb::Move:
        case ReplayVerb::Up:
        case ReplayVerb::Cancel:
            playerLog("replay: %.3f %s %.1f %.1f", now, verb, static_cast<double>(action.x),
                      static_cast<double>(action.y));
            target.touch(phaseOf(action.verb), action.x, action.y);
            return true;
        case ReplayVerb::Back:
            playerLog("replay: %.3f back", now);
            target.backKey();
            return true;
        case ReplayVerb::Background:
            playerLog("replay: %.3f background", now);
            target.enterBackground();
            return true;
        case ReplayVerb::Foreground:
            playerLog("replay: %.3f foreground", now);
            target.enterForeground();
            return true;
        case ReplayVerb::Answer:
            playerLog("replay: %.3f answer %d", now, action.button);
            if (!target.answerDialog(action.button)) {
                playerLog("replay: line %d: no open alert or message box has a button %d",
                          action.line, action.button);
                return false;
            }
            return true;
        case ReplayVerb::Ad:
            playerLog("replay: %.3f ad %s", now, action.text.c_str());
            if (!target.deliverAdEvent(action.text)) {
                playerLog("replay: line %d: no advertising service takes events", action.line);
                return false;
            }
            return true;
        case ReplayVerb::Screenshot:
            playerLog("replay: %.3f screenshot %s", now, action.text.c_str());
            return target.screenshot(action.text);
        case ReplayVerb::Dump:
            playerLog("replay: %.3f dump %s", now, action.text.c_str());
            return target.dumpScene(action.text);
        case ReplayVerb::Store:
            playerLog("replay: %.3f store", now);
            target.printStore();
            return true;
        case ReplayVerb::Mark:
            playerLog("replay: %.3f mark %s", now, action.text.c_str());
            return true;
        // Not expected here: run handles Quit itself, and scheduleReplay has replaced Tap and Drag
        // with plain touches.
        case ReplayVerb::Quit:
        case ReplayVerb::Tap:
        case ReplayVerb::Drag:
            break;
    }
    return true;
}

// Stops after the first event due later than `frame`, so it reads one event ahead, and that event
// waits in the list. `next` is the first action not yet played.
void ReplayDriver::readFeed(int64_t frame, size_t next) {
    // Every event due at `frame` is read before the frame plays, except after a mark: the
    // program writing the script may be waiting for that mark before it writes on.
    while (
        feed_ != nullptr && !feedEnded_ &&
        (!lastFedFrame_ || *lastFedFrame_ < frame || (*lastFedFrame_ == frame && !lastFedMark_))) {
        std::optional<ReplayEvent> event = feed_->next();
        if (!event) {
            feedEnded_ = true;
            return;
        }
        const int64_t due = frameForTime(event->time, fps_);
        // A late event counts as due now, so that reading goes on past it; with its own earlier
        // frame, a late mark would not be recognised as one to halt at in this frame.
        lastFedFrame_ = std::max(frame, due);
        lastFedMark_ = event->verb == ReplayVerb::Mark;
        // A line that comes late plays from this frame on, its touches as far apart as written
        // (a tap's down and up stay a frame apart).
        const int64_t late = std::max<int64_t>(0, frame - due);
        // At 60 fps a tap written for 1.0 s is due at frame 60. Read at frame 75 it is 15 late, so
        // its Down plays at 75 and its Up at 76.
        for (ReplayAction action : scheduleReplay({*event}, fps_)) {
            action.frame += late;
            // Searching from `next` keeps played actions in place and the index valid. The upper
            // bound puts the new action behind those of the same frame, in the order they were
            // read.
            const auto at = std::upper_bound(
                actions_.begin() + static_cast<std::ptrdiff_t>(next), actions_.end(), action.frame,
                [](int64_t f, const ReplayAction& a) { return f < a.frame; });
            actions_.insert(at, std::move(action));
        }
    }
}

ReplayResult ReplayDriver::run(ReplayTarget& target) {
    ReplayResult result;
    const double dt = 1.0 / fps_;
    size_t next = 0;
    for (int64_t frame = 0;; ++frame) {
        // Multiplied out from the frame number, not summed up, so rounding errors don't build up
        // over a long run.
        const double now = static_cast<double>(frame) * dt;
        // Goes round again only for marks: each pass reads up to the next one and plays what is
        // due.
        for (;;) {
            readFeed(frame, next);
            while (next < actions_.size() && actions_[next].frame <= frame) {
                const ReplayAction& action = actions_[next++];
                if (action.verb == ReplayVerb::Quit) {
                    playerLog("replay: %.3f quit", now);
                    result.quit = true;
                    // Leaves only the inner loop; result.quit then ends the others, and later
                    // actions of this frame are dropped.
                    break;
                }
                if (!perform(action, target, now)) {
                    ++result.failedActions;
                }
            }
            // A mark due now has played: the game stands still at it, and what is written after
            // it for this time (or earlier) plays in this frame, before the game steps on.
            if (result.quit || feed_ == nullptr || feedEnded_ || !lastFedMark_ ||
                lastFedFrame_ != frame) {
                break;
            }
            // Lifts the halt, so the next readFeed may read on within this same frame.
            lastFedMark_ = false;
        }
        const bool scriptDone = next >= actions_.size() && (feed_ == nullptr || feedEnded_);
        // With an end time set, the script running out does not end the run. At 60 fps "--until 2"
        // gives frame 120: its actions still play, then the run stops after exactly 120 steps.
        if (result.quit || (untilFrame_ ? frame >= *untilFrame_ : scriptDone)) {
            result.frames = frame;
            result.seconds = now;
            break;
        }
        target.step(dt);
        // Gets the game time reached by the step just made, so it can hold the loop back to that
        // moment.
        if (pacer_) {
            pacer_(static_cast<double>(frame + 1) * dt);
        }
        if (target.endRequested()) {
            playerLog("replay: %.3f the game ended itself", static_cast<double>(frame + 1) * dt);
            result.frames = frame + 1;
            result.seconds = static_cast<double>(frame + 1) * dt;
            result.gameEnded = true;
            break;
        }
    }
    // Only the end time can leave actions over without a quit or the game ending, so the message
    // can name it as the reason.
    if (next < actions_.size() && !result.quit && !result.gameEnded) {
        playerLog("replay: stopped at --until; events from line %d on were not played",
                  actions_[next].line);
    }
    return result;
}

}  // namespace app
