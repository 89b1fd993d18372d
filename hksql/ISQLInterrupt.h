// Ctrl+C (SIGINT) in the SQL shell. The signal handler only writes a byte to a pipe of its own; a
// watcher thread reads it and acts outside the handler:
// - while a statement is prepared or executed (doStartExecution ... doEndExecution), it has the
//   driver cancel it (SQLCancel on the statement's handle, in a thread of its own, since a driver
//   may wait for the server's answer to the cancel), and the statement comes back with the
//   driver's error, the session and its transaction as the server left them;
// - at any time it notes the interruption, which the shell takes at its next safe point: the
//   prompt (which waits on getWakeFd beside the terminal and drops the line), a row of output, the
//   next line of a statement file.
// A further Ctrl+C sends the cancel again. An interruption that the shell has not taken after
// nNoticeSeconds (a cancel that the server does not answer, a server that answers nothing) is told
// on standard error; a further Ctrl+C then ends the program at once with exit status 1, without a
// commit: the server rolls the open transaction back when the session ends. Without the pipe or
// the thread, Ctrl+C keeps its default action.
#pragma once

#include <sql.h>

#include <memory>

class ISQLInterrupt
{
public:
    // Seconds an interruption may wait for the shell before the way out is told.
    static constexpr int nNoticeSeconds = 3;

    ISQLInterrupt();
    ~ISQLInterrupt();
    ISQLInterrupt(const ISQLInterrupt&) = delete;
    ISQLInterrupt& operator=(const ISQLInterrupt&) = delete;

    // Catches SIGINT from now on; false (and Ctrl+C keeps its default action) when the pipe or the
    // thread cannot be made.
    bool install();
    // Gives SIGINT its default action back and ends the watcher.
    void uninstall();

    // Readable while an interruption waits to be taken; -1 when not installed.
    int getWakeFd() const;
    // Whether an interruption waits to be taken.
    bool getIsRequested() const;
    // Takes the interruption that waits, if any: true when there was one.
    bool doTake();

    // A statement is prepared and executed on the handle from now on: Ctrl+C cancels it.
    void doStartExecution(SQLHSTMT hStmt);
    // The call on the statement has returned: waits for a cancel that is still being sent (the
    // statement is not touched meanwhile), then takes the interruption; true when one came while
    // the statement ran.
    bool doEndExecution();

private:
    struct State;
    std::shared_ptr<State> state;
};
