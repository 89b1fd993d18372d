// The diagram title preferences: the template that new titles take.
#pragma once

#include "FGWPrefFields.h"

class FGWPrefTitle : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPrefTitle(const QString& prefix, QWidget* parent = nullptr);
};
