// The tabbed property page of a shape: name, fill, line, font and text.
#pragma once

#include "FGWPropWidget.h"

class DObject;
class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class DPropObjectText;
class MVCPropName;
class QTabWidget;

// The shape is borrowed, not owned: slotApply goes through pobject, so the shape must still exist
// whenever the page is applied.
class DPropObject : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropObject(DObject* object, QWidget* parent = nullptr);

    QTabWidget* getTabs() const { return ptabs; }
    MVCPropName* getNamePage() const { return pname; }
    DPropObjectFill* getFillPage() const { return pfill; }
    DPropObjectLine* getLinePage() const { return pline; }
    DPropObjectFont* getFontPage() const { return pfont; }
    DPropObjectText* getTextPage() const { return ptext; }

public slots:
    void slotApply() override;

private:
    DObject* pobject;
    // The five pages sit inside ptabs and Qt deletes them along with it, so pointers from the
    // getters are good only while this widget lives.
    MVCPropName* pname;
    DPropObjectFill* pfill;
    DPropObjectLine* pline;
    DPropObjectFont* pfont;
    DPropObjectText* ptext;
    QTabWidget* ptabs;
};
