// hksql: the command-line SQL shell over ODBC.

#include "ISQL.h"

#include <clocale>
#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    // Results piped elsewhere go out in large blocks.
    if (!isatty(STDOUT_FILENO))
        setvbuf(stdout, nullptr, _IOFBF, 1 << 16);

    ISQL isql;

    const char* pszLocale = setlocale(LC_ALL, "");
    if (!pszLocale) {
        fputs("Can't set the specified locale! Check LANG, LC_CTYPE, LC_ALL.\n", stderr);
        return 1;
    }
    isql.setLocale(pszLocale);

    if (isql.doParseArgs(argc, argv) && isql.doProcess())
        return 0;
    return 1;
}
