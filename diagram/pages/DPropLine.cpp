/*
 * Gathers the five property pages of a line in one tab widget. The pages share the same line
 * object, and applying runs them in tab order before the diagram is told to update.
 */
#include "DPropLine.h"

#include "DDiagram.h"
#include "DLine.h"
#include "DPropLineEnds.h"
#include "DPropObjectFont.h"
#include "DPropObjectLine.h"
#include "DPropObjectText.h"
#include "MVCPropName.h"

#include <QGridLayout>
#include <QTabWidget>

DPropLine::DPropLine(DLine* line, QWidget* parent)
    : FGWPropWidget(parent)
    , pline(line)
{
    auto* grid = new QGridLayout(this);
    ptabs = new QTabWidget(this);
    pname = new MVCPropName(line, ptabs);
    plinePage = new DPropObjectLine(line, ptabs);
    pfont = new DPropObjectFont(line, ptabs);
    ptext = new DPropObjectText(line, ptabs);
    pends = new DPropLineEnds(line, ptabs);
    ptabs->addTab(pname, QStringLiteral("Name"));
    ptabs->addTab(plinePage, QStringLiteral("Line"));
    ptabs->addTab(pfont, QStringLiteral("Font"));
    ptabs->addTab(ptext, QStringLiteral("Text"));
    ptabs->addTab(pends, QStringLiteral("Ends"));
    grid->addWidget(ptabs, 0, 0);
}

void DPropLine::slotApply()
{
    pname->slotApply();
    plinePage->slotApply();
    pfont->slotApply();
    ptext->slotApply();
    pends->slotApply();
    // Done last, so that a single update follows the changes of all pages. A line without a
    // diagram needs none.
    if (DDiagram* diagram = pline->getDiagram())
        diagram->update();
}
