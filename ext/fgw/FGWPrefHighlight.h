// The highlighting preferences: the highlight modes follow the database of the file's
// project; the page names them and keeps no settings of its own.
#pragma once

#include "FGWPrefFields.h"

class FGWPrefHighlight : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPrefHighlight(const QString& prefix, QWidget* parent = nullptr);
};
