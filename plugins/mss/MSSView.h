// A view of a SQL Server model: CREATE VIEW name AS definition, DROP VIEW IF EXISTS, and the
// reading of one view's whole definition from sys.sql_modules (cut to begin at its SELECT).
#pragma once

#include "PMView.h"

class MSSModel;

class MSSView : public PMView
{
    Q_OBJECT
public:
    MSSView(const QPoint& position, MSSModel* model, const char* name);
    ~MSSView() override;

    using PMView::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads CATALOG.SCHEMA.VIEW: the view takes the name SCHEMA.VIEW and a box of 50 by 50, then
    // its definition from the first word SELECT on. False only when the query cannot be prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;
};
