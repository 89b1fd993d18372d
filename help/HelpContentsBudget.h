// What reading one contents file has taken, with the contents and index files it names, however
// often (HelpLimits): the files read, each counted every time it is named; their bytes; and the
// topics and keywords made of them. Past a bound, reading stops and the budget keeps the reason.
// It also keeps the messages shown while reading, so that a file named many times over is
// reported once.
#pragma once

#include <QSet>
#include <QString>

class HelpContentsBudget
{
public:
    // Takes a contents or index file named; false when that passes the bound of files.
    bool takeFile();
    // Takes the bytes of a file read; false when they pass the bound.
    bool takeBytes(qint64 bytes);
    // Takes a topic or keyword; false when it passes the bound.
    bool takeEntry();

    bool isSpent() const { return !reason.isEmpty(); }
    // Why reading stopped; empty while it goes on.
    QString getReason() const { return reason; }
    // Whether a message has not been shown yet in this reading (and is now taken as shown).
    bool isNewMessage(const QString& text);

private:
    int files = 0;
    qint64 bytes = 0;
    qint64 entries = 0;
    QString reason;
    QSet<QString> messages;
};
