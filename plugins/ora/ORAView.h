// A view of an Oracle model: CREATE OR REPLACE VIEW with its comment (COMMENT ON TABLE), DROP VIEW,
// and the reading of one view's text and comment from the data dictionary.
#pragma once

#include "PMView.h"

class ORAModel;

class ORAView : public PMView
{
    Q_OBJECT
public:
    ORAView(const QPoint& position, ORAModel* model, const char* name);
    ~ORAView() override;

    using PMView::doLoad;
    // The manual text when its switch is on, else the generated one; the flag is not used.
    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
    // Reads OWNER.VIEW: its text and comment; the view then takes `name` as it stands. False for a
    // name of another form (nothing changes) or a query that fails.
    bool doLoad(OdixConnection* connection, const QString& name) override;

    // The statement text of the dictionary read (":owner" and ":view_name" parameters).
    static QString getSourceSQL();
};
