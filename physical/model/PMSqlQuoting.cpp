/*
 * Decides whether a name can stand unquoted in a script and quotes it otherwise. The other
 * identifier methods end in the one-name getIdentifier, which asks getIsPlain, so the rule for
 * plain names and the keywords apply to each part of a qualified name separately. The literal
 * methods are static and use neither the quote nor the keywords of an instance.
 */
#include "PMSqlQuoting.h"

#include "OdixSqlDriver.h"
#include "PMScriptText.h"

#include <QStringList>

PMSqlQuoting::PMSqlQuoting(const QString& quote, const QSet<QString>& keywords, PlainRule plain)
    : stringQuote(quote)
    , setKeywords(keywords)
    , rulePlain(plain)
{ }

bool PMSqlQuoting::getIsPlain(const QString& name) const
{
    const bool plain = rulePlain ? rulePlain(name) : OdixSqlDriver::getIsPlainIdentifier(name);
    // The lookup is in upper case, so a column named order is found as ORDER and quoted; a keyword
    // given to the constructor in lower case would not match.
    return plain && !setKeywords.contains(name.toUpper());
}

QString PMSqlQuoting::getIdentifier(const QString& name) const
{
    return getIsPlain(name) ? name : OdixSqlDriver::getQuoted(name, stringQuote);
}

QString PMSqlQuoting::getIdentifier(const QString& schema, const QString& name) const
{
    // Without this an empty schema would be quoted as a name and leave a point in front.
    if (schema.isEmpty())
        return getIdentifier(name);
    return getIdentifier(schema) + QLatin1Char('.') + getIdentifier(name);
}

QString PMSqlQuoting::getQualifiedIdentifier(const QString& name) const
{
    // The parts are read with the double quote whatever quote the dialect writes: dbo."a.b" gives
    // dbo and a.b, each then written in the dialect's own form.
    const QStringList parts = PMScriptText::getCatalogParts(name);
    if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
        return getIdentifier(parts.at(0), parts.at(1));
    // One part between double quotes ("a.b", a name without a schema that holds a point) is that
    // part.
    if (parts.size() == 1 && name.startsWith(QLatin1Char('"')))
        return getIdentifier(parts.at(0));
    return getIdentifier(name);
}

QString PMSqlQuoting::getLiteral(const QString& text)
{
    return QLatin1Char('\'') + getLiteralBody(text) + QLatin1Char('\'');
}

QString PMSqlQuoting::getLiteralBody(const QString& text)
{
    // replace() changes the string in place, so it works on a copy: it's becomes it''s.
    QString body = text;
    return body.replace(QLatin1Char('\''), QLatin1String("''"));
}

const QSet<QString>& PMSqlQuoting::getStandardKeywords()
{
    static const QSet<QString> keywords = [] {
        // The pieces join into one string, so each but the last must end with a space, or two
        // words would merge into one.
        const QStringList words = QStringLiteral(
            "ADD ALL ALTER AND ANY AS ASC AUTHORIZATION BEGIN BETWEEN BOTH BY CASCADE CASE CAST CHAR "
            "CHARACTER CHECK CLOSE COLLATE COLUMN COMMIT CONNECT CONSTRAINT CONTINUE CREATE CROSS "
            "CURRENT CURRENT_DATE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_USER CURSOR DATE DECIMAL "
            "DECLARE DEFAULT DELETE DESC DISTINCT DOUBLE DROP ELSE END ESCAPE EXCEPT EXEC EXECUTE "
            "EXISTS FALSE FETCH FLOAT FOR FOREIGN FROM FULL FUNCTION GRANT GROUP HAVING IN INDEX "
            "INNER INSERT INT INTEGER INTERSECT INTO IS JOIN KEY LEADING LEFT LIKE NATURAL NOT NULL "
            "NUMERIC OF ON OPEN OR ORDER OUTER PRIMARY PROCEDURE REFERENCES REVOKE RIGHT ROLLBACK "
            "SELECT SESSION_USER SET SMALLINT SOME TABLE THEN TO TRAILING TRIGGER TRUE UNION UNIQUE "
            "UPDATE USER USING VALUES VARCHAR VIEW WHEN WHERE WITH")
                                      .split(QLatin1Char(' '));
        return QSet<QString>(words.cbegin(), words.cend());
    }();
    return keywords;
}
