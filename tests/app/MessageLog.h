// Collects the Qt messages of a test while it lives, so that a test can count warnings and look
// for the diagnostics a function wrote.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

class MessageLog
{
public:
    MessageLog();
    ~MessageLog();

    int count(QtMsgType type, const QString& text) const;
    bool contains(const QString& part) const;
    int size() const { return entries.size(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QList<QPair<QtMsgType, QString>> entries;
    QtMessageHandler previous;
    MessageLog* outer;
};
