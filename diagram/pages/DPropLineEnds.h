// The "Ends" tab of a line: the kind of end at the begin and at the end, the marks of a composed
// end and the truncate switches, with a preview.
#pragma once

#include "FGWPropWidget.h"

class DArrowSample;
class DLine;
class QCheckBox;
class QComboBox;

class DPropLineEnds : public FGWPropWidget
{
    Q_OBJECT

public:
    DPropLineEnds(DLine* line, QWidget* parent = nullptr);

    QComboBox* pbeginType;
    QComboBox* pendType;
    QComboBox* pbeginCardinality;
    QComboBox* pendCardinality;
    QComboBox* pbeginExistence;
    QComboBox* pendExistence;
    QCheckBox* pbeginDependence;
    QCheckBox* pendDependence;
    QCheckBox* pbeginTruncate;
    QCheckBox* pendTruncate;
    DArrowSample* psample;

public slots:
    void slotApply() override;
    void beginArrowTypeActivated(int index);
    void endArrowTypeActivated(int index);
    void onChange();

private:
    void refreshPreview(QObject* sender);

    DLine* pline;
};
