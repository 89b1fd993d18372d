#include "PMDataType.h"

bool PMDataType::isNamed(const QString& name) const
{
    const QString wanted = name.toUpper();
    const qsizetype count = nAlias == 0 ? qMin<qsizetype>(1, listNames.size()) : listNames.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (listNames.at(i).toUpper() == wanted)
            return true;
    }
    return false;
}
