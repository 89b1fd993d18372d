// Statement collection of the SQL shell: reads the lines one by one as the connected database's own
// client splits a script (SQLSplitter: quotes, "--" and "/* */" comments, and per product dollar
// quotes, DELIMITER lines ...), with the shell's terminator in the place of ";". The lines of one
// statement keep their line breaks between them; text after a line's last terminator is dropped by
// the caller. A NUL character is kept in the statement like any other.
#pragma once

#include "SQLSplitter.h"

#include <functional>
#include <string>

class ISQLCollector
{
public:
    // `stringTerminator`: its first character ends a statement (UTF-8; empty: nothing but the
    // dialect's client lines does). `nSyntax`: the dialect (SQLSplitter::Syntax flags).
    explicit ISQLCollector(const std::string& stringTerminator, int nSyntax = SQLSplitter::SyntaxStandard);

    // Walks one line (UTF-8, with or without its line end) and hands every statement it completes
    // to `run`, without its terminator; a statement of white space only is not handed on. True
    // when the line met a terminator outside quotes and comments.
    bool doCollect(const std::string& stringLine, const std::function<void(const std::string&)>& run);
    // Drops the statement text pending (what is open stays open).
    void doDropPending() { splitter.doDropStatement(); }
    // Drops the statement text pending and closes whatever quote or comment is open.
    void doDropAll() { splitter.doDropAll(); }

    bool isPending() const { return splitter.getIsPending(); }
    // The quote or dollar quote that is open ("'", "$$" ...), or the opening of an open block
    // comment ("/*"); empty when nothing is open. In UTF-8.
    std::string getOpen() const { return splitter.getOpenText().toStdString(); }
    // A quote or dollar quote is open (not a comment).
    bool getInQuote() const { return !splitter.getOpenText().isEmpty() && !splitter.getInComment(); }

private:
    SQLSplitter splitter;
};
