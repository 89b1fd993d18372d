/*
 * Gathers five smaller pages over one shape into tabs and applies them together. Each page reads
 * and writes its own part of the shape, so this class only forwards slotApply and then finishes
 * with one repaint and one sync.
 */
#include "DPropObject.h"

#include "DDiagram.h"
#include "DObject.h"
#include "DPropObjectFill.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "MVCPropName.h"

#include <QGridLayout>
#include <QTabWidget>

DPropObject::DPropObject(DObject* object, QWidget* parent)
    : FGWPropWidget(parent)
    , pobject(object)
{
    auto* grid = new QGridLayout(this);
    ptabs = new QTabWidget(this);
    pname = new MVCPropName(object, ptabs);
    pfill = new DPropObjectFill(object, ptabs);
    pline = new DPropObjectLine(object, ptabs);
    pfont = new DPropObjectFont(object, ptabs);
    ptext = new DPropObjectText(object, ptabs);
    ptabs->addTab(pname, QStringLiteral("Name"));
    ptabs->addTab(pfill, QStringLiteral("Fill"));
    ptabs->addTab(pline, QStringLiteral("Line"));
    ptabs->addTab(pfont, QStringLiteral("Font"));
    ptabs->addTab(ptext, QStringLiteral("Text"));
    grid->addWidget(ptabs, 0, 0);
}

void DPropObject::slotApply()
{
    pname->slotApply();
    pfill->slotApply();
    pline->slotApply();
    pfont->slotApply();
    ptext->slotApply();
    // The diagram pointer may be null, in which case the repaint is skipped but the sync below
    // still runs.
    if (DDiagram* diagram = pobject->getDiagram())
        diagram->update();
    // Runs once, after all five pages have written their values.
    pobject->doSync();
}
