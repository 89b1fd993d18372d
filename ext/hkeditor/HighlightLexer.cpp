/*
 * Colours, folds and completes SQL in a QScintilla editor for one of several dialects. The
 * constructor settles the mode and joins the standard words with those of the dialect. The joined
 * lists then serve twice: keywords hands them to the highlighter, and a WordList attached to the
 * lexer offers them for completion. They must therefore be filled before the WordList is made.
 * Colours are fixed for each style, while the font can be replaced through setEditorFont, which
 * puts the bold and italic back on.
 */
#include "HighlightLexer.h"

#include <Qsci/qsciabstractapis.h>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <algorithm>

namespace hkwidgets {

namespace {

// Words of one list: what every dialect shares, then what one mode adds.
struct Words
{
    // Words are separated by blanks and must be lower case: the SQL lexer looks them up that way,
    // and WordList compares them with a lower-case prefix.
    const char* keywords;
    const char* types;
    const char* functions;
};

// The compiler glues neighbouring literals together, so every line but the last of a list needs
// its final blank; without it "begin" and "between" would become one word.
const Words kStandard = {
    "absolute action add all allocate alter and any are as asc assertion at authorization begin "
    "between both by call cascade cascaded case cast catalog check close collate collation "
    "column commit connect connection constraint constraints continue corresponding create cross "
    "current cursor deallocate declare default deferrable deferred delete desc describe "
    "diagnostics disconnect distinct domain drop else end escape except exception exec execute "
    "exists external false fetch first for foreign found from full function get global go goto "
    "grant group having identity if immediate in index indicator initially inner input insensitive "
    "insert intersect into is isolation join key language last leading left level like limit local "
    "match natural next no not null of offset on only open option or order outer output over "
    "partial partition prepare preserve primary prior privileges procedure public read recursive "
    "references relative replace restrict return returns revoke right rollback rows savepoint "
    "schema scroll section select sequence session set size some sql sqlstate table temporary then "
    "to trailing transaction trigger true union unique unknown update usage user using values view "
    "when whenever where window with work write zone",
    "bigint binary bit blob boolean char character clob date dec decimal double float int integer "
    "interval national nchar numeric nvarchar precision real smallint time timestamp varbinary "
    "varchar varying",
    "abs avg cardinality ceiling char_length character_length coalesce convert count current_date "
    "current_time current_timestamp current_user extract floor lower max min mod nullif "
    "octet_length position round session_user sqrt substring sum system_user translate trim upper",
};

const Words kOracle = {
    "body bulk collect constant cursor dual elsif exit forall loop minus nocopy nowait out package "
    "pragma raise record ref rowcount rownum rowtype start subtype synonym tablespace type while "
    "connect level prior returning merge matched materialized",
    "binary_double binary_float binary_integer bfile long nclob number nvarchar2 pls_integer raw "
    "rowid urowid varchar2 xmltype",
    "add_months chr decode greatest initcap instr last_day least length listagg lpad ltrim "
    "months_between nvl nvl2 regexp_like regexp_replace regexp_substr rpad rtrim substr sysdate "
    "systimestamp to_char to_date to_number to_timestamp trunc",
};

const Words kDb2 = {
    "fenced mode modifies nulls ur cs rr rs optimize percent_arch release result sets stogroup "
    "volatile",
    "dbclob decfloat graphic long vargraphic xml",
    "char days digits hex length locate posstr rtrim ltrim substr value varchar_format year month "
    "day hour minute second",
};

// "left" and "right" are functions here but also standard key words. The highlighter asks the key
// words first, so they are drawn as such.
const Words kSqlServer = {
    "backup break browse bulk checkpoint clustered compute contains containstext dbcc deny disk "
    "distributed dump errlvl exit file fillfactor freetext holdlock identity_insert identitycol "
    "kill lineno load merge nocheck nocount nolock nonclustered off offsets openquery output over "
    "percent pivot plan print proc raiserror readtext reconfigure replication restore rowcount "
    "rowguidcol rule save setuser shutdown statistics textsize throw top tran truncate try catch "
    "tsequal unpivot updatetext use waitfor while writetext",
    "bit datetime datetime2 datetimeoffset image money ntext smalldatetime smallmoney sql_variant "
    "text tinyint uniqueidentifier xml",
    "charindex datalength dateadd datediff datename datepart day getdate getutcdate isnull len "
    "left month newid object_id patindex replicate right scope_identity stuff str year",
};

// The "@" is part of the word, so completion finds these only when it was typed too.
const Words kSqlBase = {
    "adjusting commit lock rowid sysadm",
    "long",
    "@left @right @mid @length @upper @lower @now @date @datevalue @nullvalue",
};

const Words kMySql = {
    "auto_increment change charset collate columns comment database databases delayed delimiter "
    "describe duplicate engine explain fields force high_priority ignore infile keys kill "
    "low_priority modify optimize outfile process regexp rename repair rlike show sql_calc_found_rows "
    "status straight_join tables terminated unlock unsigned use while zerofill",
    "datetime enum longblob longtext mediumblob mediumint mediumtext text tinyblob tinyint tinytext "
    "year json",
    "concat concat_ws date_add date_format date_sub found_rows group_concat if ifnull "
    "last_insert_id length now str_to_date substr unix_timestamp",
};

const Words kPostgres = {
    "analyze cluster conflict copy do elsif excluding extension ilike including inherits lateral "
    "listen loop materialized notice notify nothing owner perform plpgsql raise refresh reindex "
    "returning setof similar tablespace unlogged vacuum verbose volatile immutable stable while",
    "bigserial bool box bytea cidr citext float4 float8 inet int2 int4 int8 json jsonb macaddr money "
    "oid point polygon regclass serial smallserial text timestamptz tsquery tsvector uuid xml",
    "array_agg currval date_trunc generate_series greatest jsonb_build_object least length nextval "
    "now regexp_replace setval string_agg to_char to_date to_number to_timestamp",
};

const Words kFirebird = {
    "block computed containing domain entry execute filter generator inactive manual merge plan "
    "post_event returning_values rows shadow skip starting suspend variable while",
    "blob sub_type",
    "cast gen_id list",
};

struct Mode
{
    const char* name;
    // Null when the mode adds nothing to the standard words.
    const Words* words;
};

// The order here is the order of getModes. A new dialect needs its Words and a row, and a branch
// in the constructor if its syntax differs as that of MY/SQL does.
const Mode kModes[] = {
    {"SQL", nullptr},
    {"PL/SQL", &kOracle},
    {"DB2/SQL", &kDb2},
    {"MSS/SQL", &kSqlServer},
    {"SB/SQL", &kSqlBase},
    {"MY/SQL", &kMySql},
    {"PG/SQL", &kPostgres},
    {"FB/SQL", &kFirebird},
};

const Words* wordsOf(const QString& mode)
{
    for (const Mode& m : kModes) {
        if (mode == QLatin1String(m.name))
            return m.words;
    }
    return nullptr;
}

// The font of a style: key words bold, comments italic.
QFont styled(QFont font, int style)
{
    // The font is a copy and attributes are only added: a base font that is already bold or italic
    // stays so in every style.
    if (style == QsciLexerSQL::Keyword)
        font.setWeight(QFont::Bold);
    else if (style == QsciLexerSQL::Comment || style == QsciLexerSQL::CommentLine
        || style == QsciLexerSQL::CommentDoc || style == QsciLexerSQL::CommentLineHash)
        font.setItalic(true);
    return font;
}

// Completion from the mode's words: those that start with the word being typed, in any case.
class WordList : public QsciAbstractAPIs
{
public:
    // The base class attaches the object to the lexer and makes the lexer its parent, which then
    // deletes it. The words must come sorted, as the search below is binary.
    WordList(HighlightLexer* lexer, const QStringList& sortedWords)
        : QsciAbstractAPIs(lexer)
        , words(sortedWords)
    { }

    void updateAutoCompletionList(const QStringList& context, QStringList& list) override
    {
        // An empty prefix would match every word, so nothing is offered before a character is
        // typed.
        if (context.isEmpty() || context.last().isEmpty())
            return;
        const QString typed = context.last();
        // "SEL" gives the prefix "sel" and is completed to SELECT; "Sel" and "sel" give select.
        // The first comparison keeps input without letters, as "@", out of the capitals case.
        const QString prefix = typed.toLower();
        // Words typed in capitals are completed in capitals.
        const bool capitals = typed != prefix && typed == typed.toUpper();
        // Words with the same prefix stand side by side in the sorted list, so the loop can stop
        // at the first that differs: "nvl" in PL/SQL gives nvl and nvl2.
        auto it = std::lower_bound(words.cbegin(), words.cend(), prefix);
        for (; it != words.cend() && it->startsWith(prefix); ++it)
            list.append(capitals ? it->toUpper() : *it);
    }

    // The base class demands this method; an empty list means no call tips.
    QStringList callTips(const QStringList&, int, QsciScintilla::CallTipsStyle, QList<int>&) override
    {
        return QStringList();
    }

private:
    const QStringList words;
};

QByteArray join(const char* standard, const char* extra)
{
    QByteArray list(standard);
    if (extra) {
        // Without this blank the last standard word and the first added one would merge, as "zone"
        // and "body" into "zonebody" for PL/SQL.
        list += ' ';
        list += extra;
    }
    return list;
}

} // namespace

HighlightLexer::HighlightLexer(const QString& mode, QObject* parent)
    : QsciLexerSQL(parent)
    , stringMode(getKnownMode(mode))
{
    // Looked up by stringMode rather than the argument, since an unknown name has become SQL by
    // now.
    const Words* extra = wordsOf(stringMode);
    keywordList = join(kStandard.keywords, extra ? extra->keywords : nullptr);
    typeList = join(kStandard.types, extra ? extra->types : nullptr);
    functionList = join(kStandard.functions, extra ? extra->functions : nullptr);
    // Turns on "#" comments, backslash escapes in strings and names in backticks; the other modes
    // keep the lexer's defaults.
    if (stringMode == QLatin1String("MY/SQL")) {
        setHashComments(true);
        setBackslashEscapes(true);
        setQuotedIdentifiers(true);
    }
    setFoldComments(true);
    // getWords reads the three joined lists, so this cannot move above them. The lexer owns the
    // new object.
    new WordList(this, getWords());
    setEditorFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

QStringList HighlightLexer::getModes()
{
    QStringList modes;
    for (const Mode& m : kModes)
        modes.append(QLatin1String(m.name));
    return modes;
}

QString HighlightLexer::getKnownMode(const QString& mode)
{
    // The comparison is exact, case included: "my/sql" gives SQL.
    for (const Mode& m : kModes) {
        if (mode == QLatin1String(m.name))
            return mode;
    }
    return QStringLiteral("SQL");
}

QStringList HighlightLexer::getWords() const
{
    QStringList words;
    for (const QByteArray* list : {&keywordList, &typeList, &functionList})
        words += QString::fromLatin1(*list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // In MY/SQL "describe" comes from both the standard and the added words and would be offered
    // twice. The plain sort gives the order that lower_bound in WordList relies on.
    words.removeDuplicates();
    words.sort();
    return words;
}

const char* HighlightLexer::keywords(int set) const
{
    // Sets 5 and 6 are left to the user by QScintilla's SQL lexer and are drawn in the styles
    // KeywordSet5 and KeywordSet6, here data types and functions. The pointers lead into the
    // lexer's own lists, so they hold only while those are neither changed nor destroyed.
    switch (set) {
    case 1:
        return keywordList.constData();
    case 5:
        return typeList.constData();
    case 6:
        return functionList.constData();
    default:
        return nullptr;
    }
}

QColor HighlightLexer::defaultColor(int style) const
{
    switch (style) {
    case Comment:
    case CommentLine:
    case CommentDoc:
    case CommentLineHash:
    case PlusComment:
        return QColor(0x6a, 0x73, 0x7d);
    case Number:
        return QColor(0xb0, 0x5a, 0x00);
    case Keyword:
        return QColor(0x00, 0x33, 0x99);
    case KeywordSet5:
        return QColor(0x00, 0x7a, 0x7a);
    case KeywordSet6:
        return QColor(0x80, 0x20, 0x90);
    case SingleQuotedString:
    case DoubleQuotedString:
        return QColor(0xa3, 0x15, 0x15);
    case QuotedIdentifier:
        return QColor(0x40, 0x40, 0x40);
    case Operator:
        return QColor(0x30, 0x30, 0x30);
    // Identifiers and every other style not listed share this near black.
    default:
        return QColor(0x10, 0x10, 0x10);
    }
}

QFont HighlightLexer::defaultFont(int style) const
{
    // Only the starting font of a style: it does not follow setEditorFont, which sets each style's
    // font explicitly.
    return styled(QFontDatabase::systemFont(QFontDatabase::FixedFont), style);
}

QString HighlightLexer::description(int style) const
{
    switch (style) {
    case KeywordSet5:
        return tr("Data type");
    case KeywordSet6:
        return tr("Function");
    default:
        // The base gives an empty text for a number that is no style, which QScintilla reads as
        // "not in use", so it is passed on unchanged.
        return QsciLexerSQL::description(style);
    }
}

void HighlightLexer::setEditorFont(const QFont& font)
{
    // The default font alone does not reach styles that already have a font of their own, so each
    // is set as well. QuotedOperator is the highest style number of the SQL lexer; a higher one
    // added later would need this bound raised.
    setDefaultFont(font);
    for (int style = 0; style <= QuotedOperator; ++style)
        setFont(styled(font, style), style);
}

} // namespace hkwidgets
