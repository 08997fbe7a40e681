/*
 * Drives a state machine whose states are made from their registered class names, and checks the
 * order of its callbacks. The states write each callback into the log of the Master that the
 * machine was given, and the tests compare or count those lines. The Master is declared before the
 * machine in each test, so it outlives the states that point to it.
 */
#include <gtest/gtest.h>

#include "framework/FSM.h"
#include "platform/core/Reflect.h"
#include "support/TestEngine.h"

namespace {

struct Master {
    std::vector<std::string> log;
};

class StateA : public BaseState<Master> {
public:
    int visits = 0;
    void EnterState(const std::string& last) override {
        visits++;
        // Logs the current state as seen from inside the enter callback: it is still the old one,
        // so the first entry reports an empty name.
        mMaster->log.push_back("enter A from '" + last + "' (current '" + mFSM->CurrentState() + "')");
    }
    void ExitState(const std::string& next) override { mMaster->log.push_back("exit A to '" + next + "'"); }
    // Changes state from inside the machine's own tick, so the machine must cope with being
    // re-entered during Execute().
    void ExecuteState(float) override { ChangeState("StateB"); }
};

class StateB : public BaseState<Master> {
public:
    void EnterState(const std::string& last) override {
        mMaster->log.push_back("enter B from '" + last + "'");
    }
    void ExitState(const std::string& next) override { mMaster->log.push_back("exit B to '" + next + "'"); }
    void ExecuteState(float) override { mMaster->log.push_back("tick B"); }
    void OnCreated() override { mMaster->log.push_back("made B"); }
};

// Registered, so it can be found by name, but not derived from BaseState<Master>, so the machine
// has to refuse it.
class NotAState : public Reflected {};

} // namespace

KL_REGISTER(StateA, Reflected) {}
KL_REGISTER(StateB, Reflected) {}
KL_REGISTER(NotAState, Reflected) {}

class StateMachineTest : public EngineTest {};

TEST_F(StateMachineTest, ExitRunsBeforeEnterAndCurrentChangesAfterBoth) {
    Master m;
    FSM<Master> fsm(&m);
    fsm.ChangeState("StateA");
    fsm.Execute(0.02f);        // A moves the machine on from its tick
    fsm.ChangeState("StateB"); // same state: nothing
    fsm.ChangeState("");
    fsm.Execute(0.02f); // no state: nothing
    // The new state is made before the old one exits, so "made B" precedes "exit A". No "tick B"
    // appears: the Execute() that left A does not go on to tick B.
    std::vector<std::string> expected = {"enter A from '' (current '')", "made B", "exit A to 'StateB'",
                                         "enter B from 'StateA'", "exit B to ''"};
    EXPECT_EQ(m.log, expected);
    EXPECT_EQ(fsm.CurrentState(), "");
}

TEST_F(StateMachineTest, SuspendedMachineStillChangesAndReusesStates) {
    Master m;
    FSM<Master> fsm(&m);
    fsm.ChangeState("StateB");
    fsm.SetActive(false);
    fsm.Execute(0.02f);
    fsm.ChangeState("StateA");
    fsm.ChangeState("StateB");
    fsm.ChangeState("StateA");
    EXPECT_EQ(std::count(m.log.begin(), m.log.end(), "tick B"), 0);
    EXPECT_EQ(fsm.CurrentState(), "StateA");
    // rfind with position 0 is a starts-with test. The changes run B, A, B, A, so A is entered
    // twice even though the machine is suspended.
    EXPECT_EQ(std::count_if(m.log.begin(), m.log.end(), [](auto& l) { return l.rfind("enter A", 0) == 0; }),
              2);
}

TEST_F(StateMachineTest, ClassThatIsNotAStateIsLoggedAndIgnored) {
    Master m;
    FSM<Master> fsm(&m);
    fsm.ChangeState("StateB");
    fsm.ChangeState("NotAState");
    fsm.ChangeState("Unknown");
    EXPECT_EQ(fsm.CurrentState(), "StateB");
    EXPECT_TRUE(Logged("State Class : NotAState is not a BaseState<Master>!"));
    EXPECT_TRUE(Logged("State Class : Unknown is not a BaseState<Master>!"));
}

TEST_F(StateMachineTest, PreparedStateIsMadeOnceAndNotEntered) {
    Master m;
    FSM<Master> fsm(&m);
    fsm.Prepare("StateB");
    fsm.Prepare("StateB");
    EXPECT_EQ(fsm.CurrentState(), "");
    fsm.ChangeState("StateB");
    // Two Prepare() calls and one change give a single "made B".
    std::vector<std::string> expected = {"made B", "enter B from ''"};
    EXPECT_EQ(m.log, expected);
}
