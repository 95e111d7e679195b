/*
 * Checks undo::undo_manager through a command that logs each redo, undo and its own destruction.
 * push runs the command's redo: on success the manager takes ownership and nulls the caller's
 * pointer, on failure the caller keeps it. Operations report through the undo-aware callback
 * whether undo and redo are then possible. The tests walk the history, drop undone commands on a
 * new push, trim to the undo limit and use the process-wide instance from two threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/include/undo/undo_manager.h"

namespace {

using log_t = std::vector<std::string>;

// Records every call and its own destruction in a shared log.
class recording_command : public undo::undo_command_base {
public:
    // succeeds sets what redo returns, so a failing first run can be simulated.
    recording_command(std::string name, log_t& log, bool succeeds = true)
        : m_name(std::move(name)), m_log(log), m_succeeds(succeeds) {}
    // The '~' entry shows when the manager frees a command.
    ~recording_command() override { m_log.push_back("~" + m_name); }
    bool redo() override
    {
        m_log.push_back("redo " + m_name);
        return m_succeeds;
    }
    void undo() override { m_log.push_back("undo " + m_name); }

private:
    std::string m_name;
    // The log must outlive the command; in the fixture log is declared before manager, so it is
    // destroyed after it.
    log_t& m_log;
    bool m_succeeds;
};

struct UndoHistory : ::testing::Test {
    log_t log;
    std::vector<std::pair<bool, bool>> told;
    undo::undo_manager manager;

    void SetUp() override
    {
        // Records each pair the manager reports; told is declared before manager, so it outlives
        // the callback.
        manager.set_undo_aware_func([this](bool u, bool r) { told.emplace_back(u, r); });
    }

    void push(const std::string& name)
    {
        std::unique_ptr<undo::undo_command_base> command = std::make_unique<recording_command>(name, log);
        // push takes the unique_ptr by reference; a successful push must leave it null.
        manager.push(command);
        EXPECT_EQ(command, nullptr) << name;
    }
};

TEST_F(UndoHistory, FailedCommandStaysWithTheCaller)
{
    std::unique_ptr<undo::undo_command_base> command = std::make_unique<recording_command>("x", log, false);
    manager.push(command);
    EXPECT_NE(command, nullptr);
    EXPECT_FALSE(manager.can_undo());
    // A failed redo keeps nothing in the history and sends no notification.
    EXPECT_TRUE(told.empty());
    command.reset();
    // The destructor runs only at reset, so the manager never freed the command.
    EXPECT_EQ(log, (log_t{"redo x", "~x"}));
}

TEST_F(UndoHistory, NewManagerDoesNothing)
{
    manager.undo();
    manager.redo();
    EXPECT_TRUE(log.empty());
    // Undo and redo on an empty history give one notification, false for both.
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(UndoHistory, UndoRedoWalkTheHistory)
{
    push("A");
    push("B");
    EXPECT_TRUE(manager.can_undo());
    EXPECT_FALSE(manager.can_redo());
    log.clear();
    // Clearing here leaves only the effects of undo and redo in the checks below.
    told.clear();

    manager.undo();
    EXPECT_TRUE(manager.can_redo());
    manager.redo();
    EXPECT_EQ(log, (log_t{"undo B", "redo B"}));
    manager.undo();
    manager.undo();
    EXPECT_FALSE(manager.can_undo());
    manager.undo(); // nothing left
    // Everything undone: redo brings the oldest back first.
    manager.redo();
    manager.redo();
    manager.redo(); // past the newest
    EXPECT_EQ(log, (log_t{"undo B", "redo B", "undo B", "undo A", "redo A", "redo B"}));
    EXPECT_TRUE(manager.can_undo());
    EXPECT_FALSE(manager.can_redo());
    // Seven notifications for eight calls: the undo with nothing left is not reported, while the
    // redo past the newest is.
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{
                        {true, true}, {true, false}, {true, true}, {false, true}, {true, true}, {true, false}, {true, false}}));
}

TEST_F(UndoHistory, PushAfterUndoDropsTheUndoneCommands)
{
    push("A");
    push("B");
    manager.undo();
    // Pushing C after undoing B destroys B, so only C and A remain to undo.
    push("C");
    EXPECT_FALSE(manager.can_redo());
    log.clear();
    manager.undo();
    manager.undo();
    EXPECT_EQ(log, (log_t{"undo C", "undo A"}));
    EXPECT_FALSE(manager.can_undo());
}

TEST_F(UndoHistory, DefaultLimitKeepsTheNewestHundred)
{
    for (int i = 0; i < 101; ++i)
        push(std::to_string(i));
    // The 101st push destroys the oldest, command 0, and no other.
    EXPECT_EQ(std::count(log.begin(), log.end(), "~0"), 1);
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s[0] == '~'; }), 1);
    log.clear();
    while (manager.can_undo())
        manager.undo();
    // 100 commands remain, the oldest being 1.
    EXPECT_EQ(log.size(), 100u);
    EXPECT_EQ(log.back(), "undo 1");
}

TEST_F(UndoHistory, LowerLimitKeepsTheNewest)
{
    for (const char* name : {"1", "2", "3", "4", "5"})
        push(name);
    // Lowering the limit to 3 destroys 1 and 2 at once, and the test expects can_undo to be false
    // right after.
    manager.set_undo_count(3);
    EXPECT_EQ(log, (log_t{"redo 1", "redo 2", "redo 3", "redo 4", "redo 5", "~1", "~2"}));
    EXPECT_FALSE(manager.can_undo());
    manager.undo();
    EXPECT_EQ(log.size(), 7u);

    push("6"); // the limit drops 3
    log.clear();
    while (manager.can_undo())
        manager.undo();
    EXPECT_EQ(log, (log_t{"undo 6", "undo 5", "undo 4"}));
}

TEST_F(UndoHistory, LowerLimitDropsUndoneCommandsFirst)
{
    for (const char* name : {"1", "2", "3", "4"})
        push(name);
    manager.undo();
    // With 4 undone, lowering the limit to 2 destroys 4 first and clears redo; after push 5 only 5
    // and 3 can be undone.
    manager.set_undo_count(2);
    EXPECT_FALSE(manager.can_redo());
    push("5");
    log.clear();
    while (manager.can_undo())
        manager.undo();
    EXPECT_EQ(log, (log_t{"undo 5", "undo 3"}));
}

TEST_F(UndoHistory, LimitZeroKeepsNothing)
{
    push("A");
    // Setting the limit to 0 destroys A, and B is destroyed right after its redo; raising the
    // limit to 1 lets C stay.
    manager.set_undo_count(0);
    push("B");
    EXPECT_FALSE(manager.can_undo());
    manager.undo();
    manager.redo();
    EXPECT_EQ(log, (log_t{"redo A", "~A", "redo B", "~B"}));
    manager.set_undo_count(1);
    push("C");
    EXPECT_TRUE(manager.can_undo());
}

// A command that may use the manager again while it runs.
class counting_command : public undo::undo_command_base {
public:
    // The counter is an atomic reference, since both threads' commands end up in one history.
    explicit counting_command(std::atomic<int>& undone) : m_undone(undone) {}
    bool redo() override { return true; }
    void undo() override { ++m_undone; }

private:
    std::atomic<int>& m_undone;
};

TEST(UndoManager, ProcessWideInstanceIsSafeForTwoThreads)
{
    // instance() returns the same object on every call, and settings made here stay on it for the
    // rest of the process.
    undo::undo_manager& manager = undo::undo_manager::instance();
    EXPECT_EQ(&manager, &undo::undo_manager::instance());
    // 5000 is above the 2000 pushes, so nothing is dropped and the final undo count is exact.
    manager.set_undo_count(5000);
    // The callback asks the manager again from inside an operation.
    std::atomic<int> told{0};
    // Asking the manager from inside its own notification must not block, or the test would hang.
    manager.set_undo_aware_func([&](bool, bool) {
        manager.can_redo();
        ++told;
    });

    std::atomic<int> undone{0};
    const auto work = [&] {
        for (int i = 0; i < 1000; ++i) {
            std::unique_ptr<undo::undo_command_base> command = std::make_unique<counting_command>(undone);
            manager.push(command);
            if (i % 10 == 0)
                manager.can_undo();
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    // told reaches 2000 only if each of the 1000 pushes per thread notified exactly once.
    EXPECT_EQ(told, 2000);

    // Undoing everything must reach the commands of both threads, giving 2000 undos.
    while (manager.can_undo())
        manager.undo();
    EXPECT_EQ(undone, 2000);
}

} // namespace
