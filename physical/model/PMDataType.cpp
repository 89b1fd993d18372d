#include "PMDataType.h"

bool PMDataType::isNamed(const QString& name) const
{
    // Compared without copies: every column asks the grammar once per type it sets.
    const qsizetype count = nAlias == 0 ? qMin<qsizetype>(1, listNames.size()) : listNames.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (listNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
