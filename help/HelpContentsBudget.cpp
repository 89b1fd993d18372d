#include "HelpContentsBudget.h"

#include "HelpLimits.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("HelpContentsBudget", text);
}

} // namespace

bool HelpContentsBudget::takeFile()
{
    if (isSpent())
        return false;
    if (++files > HelpLimits::contentsFiles)
        reason = tr("it names more than %1 contents and index files, each counted every time it is named")
                     .arg(HelpLimits::contentsFiles);
    return !isSpent();
}

bool HelpContentsBudget::takeBytes(qint64 size)
{
    if (isSpent())
        return false;
    bytes += size;
    if (bytes > HelpLimits::contentsBytes)
        reason
            = tr("the contents and index files it names come to more than %1, each counted every time it is "
                 "named")
                  .arg(HelpLimits::getSizeText(HelpLimits::contentsBytes));
    return !isSpent();
}

bool HelpContentsBudget::takeEntry()
{
    if (isSpent())
        return false;
    if (++entries > HelpLimits::contentsEntries)
        reason = tr("it and the files it names hold more than %1 topics and keywords")
                     .arg(HelpLimits::contentsEntries);
    return !isSpent();
}

bool HelpContentsBudget::isNewMessage(const QString& text)
{
    if (messages.contains(text))
        return false;
    messages.insert(text);
    return true;
}
