// The login defaults of new connections and projects: data source and user. Passwords
// are never kept here.
#pragma once

#include "FGWPrefFields.h"

class FGWPSQLEditorDefaultLogin : public FGWPrefFields
{
    Q_OBJECT
public:
    explicit FGWPSQLEditorDefaultLogin(const QString& prefix, QWidget* parent = nullptr);
};
