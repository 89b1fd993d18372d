// Developer diagnostics: the one path by which every library of the system reports what a developer
// should see and a user need not (unknown XML elements, broken files, links that cannot be made,
// requests nobody answered). A diagnostic reads "[where][line] text": `where` is the name of the
// source file without its folder (by custom the class name, "DDiagram"), `line` the source line.
// Each diagnostic keeps the channel it has always had: most go to Qt's debug channel, where a
// message handler (the log, a test) sees them; the loaders' lines go to standard output.
//
// The header needs nothing of Qt and the library Qt Core only, so that the ODBC classes and hksql
// use it too. User-facing texts never come here: they go through tr() to a message.
#pragma once

enum class DiagChannel
{
    Debug, // Qt's debug channel (qDebug)
    Warning, // Qt's warning channel (qWarning)
    Output, // standard output, flushed after each line
    Error // standard error
};

// Writes one diagnostic: the "[where][line] " prefix, then the printf-style text. A null `where`
// writes the text alone, for the few diagnostics that carry no prefix. Lines for standard output
// and standard error are written as given (the format ends them with "\n"); Qt's channels end each
// message themselves.
void vtDiag(DiagChannel channel, const char* where, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
