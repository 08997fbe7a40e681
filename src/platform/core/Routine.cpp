/*
 * Each wait is stored in the routine's promise; timed ones keep an absolute deadline on their
 * clock, so later changes of seconds have no effect.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::GameSeconds, Time::time + seconds, {}};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::RealSeconds, Time::unscaledTime + seconds, {}};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, condition};
}
