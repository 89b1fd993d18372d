// The diagram title preferences: the template that new titles take. The page shows the template
// in effect: the stored one, else the default that a new title takes when none is stored.
#pragma once

#include "FGWPrefFields.h"

class FGWPrefTitle : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPrefTitle(const QString& prefix, QWidget* parent = nullptr);

    // The template of a new title when the settings hold none: its name, author and creation date
    // on three lines.
    static QString getDefaultTemplate();
};
