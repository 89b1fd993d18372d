#include "ISQLCollector.h"

bool ISQLCollector::doCollect(
    const std::string& stringLine, const std::function<void(const std::string&)>& run)
{
    bool bTerminated = false;
    bool bBreak = !stringPending.empty();
    for (char c : stringLine) {
        if (c == '\n' || c == '\0')
            break;
        if (c == cTerminator && !cQuote) {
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
