/*
 * Keeps the 60 Hz grid: the first picture, or the first wait asked for before it, fixes the
 * origin, and every later deadline is the grid point strictly after the time a call is given.
 */
#include "platform/frame_pacer.h"

#include <cmath>

namespace plat {

double FramePacer::PresentAt(double now) const { return havePresented_ ? nextDeadline_ : now; }

void FramePacer::Presented(double now) {
    if (!havePresented_) {
        StartGrid(now);
        havePresented_ = true;
    }
    nextDeadline_ = GridPointAfter(now);
    turnWaited_ = true;
}

double FramePacer::VerticalBlankAt(double now) {
    if (!haveGrid_) StartGrid(now);
    double target = nextDeadline_;
    // A second wait with no picture in between moves on: origin 0, first wait gives 16.67, a
    // second wait at 20 gives 33.33.
    if (lastVerticalBlank_ >= target) target = GridPointAfter(now);
    lastVerticalBlank_ = target;
    turnWaited_ = true;
    return target;
}

void FramePacer::Waited() { turnWaited_ = true; }

double FramePacer::TurnAt(double now) {
    const bool busy = !turnWaited_;
    turnWaited_ = false;
    if (!busy) return now;
    if (!haveGrid_) StartGrid(now);
    return GridPointAfter(now);
}

void FramePacer::StartGrid(double now) {
    gridOrigin_ = now;
    nextDeadline_ = now + kPeriodMs;
    haveGrid_ = true;
}

double FramePacer::GridPointAfter(double t) const {
    const double point = gridOrigin_ + (std::floor((t - gridOrigin_) / kPeriodMs) + 1.0) * kPeriodMs;
    // On a grid point itself the division may fall just short of it, and so would the result.
    return point > t ? point : point + kPeriodMs;
}

}  // namespace plat
