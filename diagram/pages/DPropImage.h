// The tabbed property page of an image shape: name, image, fill, line, font and text.
#pragma once

#include "FGWPropWidget.h"

class DImage;
class DPropImageSelect;
class DPropObjectFill;
class DPropObjectFont;
class DPropObjectLine;
class DPropObjectText;
class MVCPropName;
class QTabWidget;

class DPropImage : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropImage(DImage* image, QWidget* parent = nullptr);

    QTabWidget* getTabs() const { return ptabs; }
    DPropImageSelect* getImagePage() const { return pimagePage; }

public slots:
    void slotApply() override;

private:
    MVCPropName* pname;
    DPropImageSelect* pimagePage;
    DPropObjectFill* pfill;
    DPropObjectLine* pline;
    DPropObjectFont* pfont;
    DPropObjectText* ptext;
    QTabWidget* ptabs;
};
