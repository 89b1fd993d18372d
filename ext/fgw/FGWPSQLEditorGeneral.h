// The general preferences of the program: the default folder of its file choosers.
#pragma once

#include "FGWPrefFields.h"

class FGWPSQLEditorGeneral : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPSQLEditorGeneral(const QString& prefix, QWidget* parent = nullptr);
};
