// The lines the code under test writes for the developer while a DebugLines lives: the debug
// lines, or the lines of every kind when asked, for the tests of the database plug-ins.
#pragma once

#include <QStringList>
#include <QtGlobal>

class DebugLines
{
public:
    explicit DebugLines(bool everyKind = false)
        : everyKind(everyKind)
    {
        current = this;
        previous = qInstallMessageHandler(&DebugLines::handler);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    // How many lines hold `part`.
    int count(const QString& part) const { return int(lines.filter(part).size()); }

    QStringList lines;

private:
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (current && (type == QtDebugMsg || current->everyKind))
            current->lines << text;
    }
    static inline DebugLines* current = nullptr;
    bool everyKind;
    QtMessageHandler previous;
};
