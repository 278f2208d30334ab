// The pace of the real display. Pictures are shown at most once per 1/60 s, on a grid of points that
// starts with the first picture; the "vertical blank" is the next point of that grid. A main-loop
// turn that neither showed a picture nor waited for anything (a paused game draws nothing) would
// make the loop spin through the processor, so such a turn is followed by a wait for the next point.
//
// The pacer has no clock of its own: each call is given the time in milliseconds, and those that
// ask for a wait return the time to wait until (at or before `now`: no wait). The caller waits.
#pragma once

namespace plat {

class FramePacer {
public:
    static constexpr double kPeriodMs = 1000.0 / 60.0;

    // When the next picture may be shown: not before the grid point after the previous one.
    double PresentAt(double now) const;
    // A picture was shown at `now`.
    void Presented(double now);
    // The vertical blank to wait for. Asked again without a picture in between, it is the following
    // one, as with a real display.
    double VerticalBlankAt(double now);
    // The program waited by other means: it slept or waited for input.
    void Waited();
    // The main loop starts its next turn. After a turn that showed nothing and waited for nothing,
    // the new one starts at the next grid point.
    double TurnAt(double now);

private:
    void StartGrid(double now);
    double GridPointAfter(double t) const;

    bool haveGrid_ = false;
    bool havePresented_ = false;
    double gridOrigin_ = 0;
    double nextDeadline_ = 0;
    double lastVerticalBlank_ = -1;
    bool turnWaited_ = true;  // the start-up before the first turn is not a busy turn
};

}  // namespace plat
