// The comment templates of the SQL editor: the author and the patterns of the file header
// and of a statement comment (%AUTHOR%, %DATETIME%, %DATE%, %TIME%).
#pragma once

#include "FGWPrefFields.h"

class FGWPSQLEditorComments : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPSQLEditorComments(const QString& prefix, QWidget* parent = nullptr);
};
