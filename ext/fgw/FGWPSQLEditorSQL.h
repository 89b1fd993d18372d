// The SQL editor preferences: the editor's font and the length of the statement history.
#pragma once

#include "FGWPrefFields.h"

class FGWPSQLEditorSQL : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPSQLEditorSQL(const QString& prefix, QWidget* parent = nullptr);
};
