// The reference line of a PostgreSQL model. Beside the generic line it keeps the "Deferrable"
// flag and the "Initially" text that older model files wrote on the line; the upgrade of such a
// file moves them onto the line's foreign key.
#pragma once

#include "PMReference.h"

class PGModel;

class PGReference : public PMReference
{
    Q_OBJECT
public:
    PGReference(const QPoint& point, PGModel* model);
    ~PGReference() override;

    using PMReference::doLoad;
    using PMReference::doSave;
    // The generic element plus "Deferrable" (1, when set) and "Initially" (when not empty).
    QDomElement doSave(QDomDocument* doc, QDomElement* parent, bool selectedOnly) override;
    // The generic element; a non-empty "Deferrable" sets the flag, "Initially" gives the text.
    bool doLoad(QDomElement* element) override;
    // "UNSPECIFIED" is stored as an empty text.
    void setMatch(const QString& match) override;
    // The generic upgrade, then the flag to the key's deferrable flag and "DEFERRED" to its
    // deferred flag; both are cleared on the line.
    void doUpgrade() override;
    // The generic rows and the line's own Deferrable and Initially.
    QString getExportDescription(MVCExportHTML* exporter) override;

    virtual void setDeferrable(bool on);
    virtual void setInitially(const QString& text);
    virtual bool getDeferrable() const;
    virtual QString getInitially() const;

private:
    bool bDeferrable = false;
    QString stringInitially;
};
