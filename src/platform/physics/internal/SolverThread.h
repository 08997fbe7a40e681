#pragma once
// A second thread the island solver hands part of a step's groups to. One job at a time: the
// caller starts it, does its own share, then waits for it.
#include <condition_variable>
#include <mutex>
#include <thread>

class SolverThread {
public:
    SolverThread();
    ~SolverThread();
    SolverThread(const SolverThread&) = delete;
    SolverThread& operator=(const SolverThread&) = delete;

    void Start(void (*job)(void*), void* data);
    void Wait();

private:
    void Loop();

    std::mutex mLock;
    std::condition_variable mWake;
    std::condition_variable mDone;
    void (*mJob)(void*) = nullptr;
    void* mData = nullptr;
    bool mBusy = false;
    bool mQuit = false;
    std::thread mThread; // last: it starts once everything above is set up
};
