/*
 * Joins HTML pieces by plain concatenation; getDetails escapes the description but not the labels
 * or values, so that the markup from getFlag can serve as a value.
 */
#include "PMHtml.h"

#include "MVCExportHTML.h"

namespace PMHtml {

QString getFlag(bool on)
{
    // An unset flag still yields the CENTER pair, just with nothing in it.
    return QStringLiteral("<CENTER>") + (on ? QStringLiteral("<img src=\"CheckMark.png\" border=0>") : QString())
        + QStringLiteral("</CENTER>");
}

QString getDetails(const QString& description, const QList<QPair<QString, QString>>& rows)
{
    QString text = QStringLiteral("<B>Description</B>\n<BR><BR>\n") + MVCExportHTML::escape(description)
        + QStringLiteral("<BR><BR>\n<B>Details</B><BR><BR>\n<TABLE BORDER=\"1\">\n");
    for (const auto& row : rows)
        text += QStringLiteral("  <TR><TD>") + row.first + QStringLiteral("</TD><TD>") + row.second
            + QStringLiteral("</TD></TR>\n");
    return text + QStringLiteral("</TABLE>\n");
}

} // namespace PMHtml
