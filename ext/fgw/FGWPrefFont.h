// The diagram font preferences: family, size, style and colour of new diagrams' text.
#pragma once

#include "FGWPrefFields.h"

class FGWPrefFont : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPrefFont(const QString& prefix, QWidget* parent = nullptr);
};
