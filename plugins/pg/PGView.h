// A view of a PostgreSQL model: CREATE VIEW with COMMENT ON VIEW, DROP VIEW, and the reading of
// one view's definition and comment from the PostgreSQL catalog.
#pragma once

#include "PMView.h"

class PGModel;

class PGView : public PMView
{
    Q_OBJECT
public:
    PGView(const QPoint& position, PGModel* model);
    ~PGView() override;

    using PMView::doLoad;
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads the view SCHEMA.VIEW of that schema; the box becomes 50 by 50 and the view takes the
    // given name on every path. False for a name of another form or a query that cannot be
    // prepared.
    bool doLoad(OdixConnection* connection, const QString& name) override;
};
