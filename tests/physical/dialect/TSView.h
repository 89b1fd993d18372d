// A view of the test dialect: "CREATE VIEW name AS" with the definition, and "DROP VIEW name;".
#pragma once

#include "PMView.h"

class TSView : public PMView
{
    Q_OBJECT
public:
    TSView(const QPoint& position, PMModel* model);

    QString getSQLCreate(bool withComments = false) override;
    QString getSQLDrop(bool withComments = false) override;
};
