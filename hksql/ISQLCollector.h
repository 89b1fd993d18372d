// Statement collection of the SQL shell: walks the lines read and cuts statements at the first
// character of the terminator, except inside single or double quotes. The lines of one statement
// keep their line breaks between them; text after a line's last terminator is dropped by the caller.
// A NUL character is kept in the statement like any other.
#pragma once

#include <functional>
#include <string>

class ISQLCollector
{
public:
    explicit ISQLCollector(char cTerminator)
        : cTerminator(cTerminator)
    { }

    // Walks one line (UTF-8, with or without its line end) and hands every statement it completes
    // to `run`, without its terminator. True when the line met a terminator outside quotes.
    bool doCollect(const std::string& stringLine, const std::function<void(const std::string&)>& run);
    // Drops the statement text pending (the quote state stays).
    void doDropPending() { stringPending.clear(); }

    bool isPending() const { return !stringPending.empty(); }
    // The open quote character, or 0 outside quotes.
    char getQuote() const { return cQuote; }

private:
    char cTerminator;
    char cQuote = 0;
    std::string stringPending;
};
