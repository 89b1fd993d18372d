// The "Diagram" tab of the diagram's properties: name and author.
#pragma once

#include "FGWPropWidget.h"

class DDiagram;
class QLineEdit;

class DPropWidgetDiagram1 : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropWidgetDiagram1(DDiagram* diagram, QWidget* parent = nullptr);

    QLineEdit* getNameEdit() const { return pname; }
    QLineEdit* getAuthorEdit() const { return pauthor; }

public slots:
    void slotApply() override;

private:
    DDiagram* pdiagram;
    QLineEdit* pname;
    QLineEdit* pauthor;
};
