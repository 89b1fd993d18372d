#include "ISQLCollector.h"

bool ISQLCollector::doCollect(
    const std::string& stringLine, const std::function<void(const std::string&)>& run)
{
    bool bTerminated = false;
    bool bBreak = !stringPending.empty();
    for (char c : stringLine) {
        // A NUL is a character of the statement like any other (which the statement is then
        // refused for); it cuts nothing. Without a terminator (an empty one) nothing ends a statement.
        if (c == '\n')
            break;
        if (c == cTerminator && cTerminator != '\0' && !cQuote) {
            if (!stringPending.empty()) {
                run(stringPending);
                stringPending.clear();
            }
            bTerminated = true;
            bBreak = false;
            continue;
        }
        if (!cQuote && (c == '\'' || c == '"'))
            cQuote = c;
        else if (cQuote && c == cQuote)
            cQuote = 0;
        if (bBreak) {
            // Lines of one statement keep their line break between them.
            stringPending.push_back('\n');
            bBreak = false;
        }
        stringPending.push_back(c);
    }
    return bTerminated;
}
