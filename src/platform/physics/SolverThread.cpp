/*
 * Runs one job at a time on its own thread: Start hands it over, Loop runs it, Wait blocks until
 * mBusy clears.
 */
#include "platform/physics/internal/SolverThread.h"

SolverThread::SolverThread() : mThread([this] { Loop(); }) {}

SolverThread::~SolverThread() {
    {
        std::lock_guard<std::mutex> hold(mLock);
        mQuit = true;
    }
    mWake.notify_one();
    mThread.join();
}

void SolverThread::Start(void (*job)(void*), void* data) {
    {
        std::lock_guard<std::mutex> hold(mLock);
        mJob = job;
        mData = data;
        mBusy = true;
    }
    mWake.notify_one();
}

void SolverThread::Wait() {
    std::unique_lock<std::mutex> hold(mLock);
    mDone.wait(hold, [this] { return !mBusy; });
}

void SolverThread::Loop() {
    std::unique_lock<std::mutex> hold(mLock);
    for (;;) {
        mWake.wait(hold, [this] { return mBusy || mQuit; });
        // Quitting comes first, so a job not yet picked up is dropped.
        if (mQuit) return;
        // Unlocked for the job's length, so Wait can sleep on mDone meanwhile.
        hold.unlock();
        mJob(mData);
        hold.lock();
        mBusy = false;
        mDone.notify_one();
    }
}
