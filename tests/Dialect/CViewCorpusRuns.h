#pragma once
#include <map>
#include <string>
#include <vector>

#include "CViewCorpusFile.h"

class CH2Runner;
class CDerbyRunner;

// The whole view corpus read, rendered for both destinations and run, engine by engine, in as few
// Java starts as the engines allow: one H2 run of the SQL Server originals, one of the SQL Server
// texts, and one Derby run of the DB2 originals and the DB2 texts, each file in a schema of its
// own so that files naming the same tables do not meet. SQLite originals run through the SQLite
// ODBC driver, each in a database of its own. Each engine also counts every table of every file
// after its run, so that a text that reaches beyond its view (a DROP smuggled in a name) shows.
// Results are kept per file for the file's own test to judge.
class CViewCorpusRuns
{
public:
    using CRows = std::vector<std::vector<std::string>>;
    using EDestination = CViewCorpusFile::EDestination;

    // What the reader and one destination's renderer made of a view.
    struct CRendered
    {
        bool bLeftOut = false;
        std::string strConstruct;   // named by the read's warning or the renderer's refusal
        std::string strText;        // the SELECT text when not left out
        std::string strFault;       // anything else thrown, or a warning other than a refusal
    };
    // One run of a view in an engine.
    struct CRun
    {
        bool bRan = false;          // the engine was asked
        CRows rows;                 // without a header, each value as the engine prints it
        std::string strErrors;      // the engine's complaints about this file's statements
    };
    struct CResult
    {
        std::vector<std::string> warnings;   // the read's structure warnings
        std::map<EDestination, CRendered> rendered;
        CRun original;
        std::map<EDestination, CRun> copies;
        // "<engine> <schema>.<table>" -> the count it holds after the run ("" when unanswered).
        std::map<std::string, std::string> counts;
    };

    // Reads and renders every file; runs nothing.
    explicit CViewCorpusRuns(const std::vector<CViewCorpusFile>& files);

    // Run the engines; each needs its tool (the caller checks GetMissing first).
    void RunH2(const CH2Runner& h2);
    void RunDerby(const CDerbyRunner& derby);
    void RunSqlite();

    const CResult& Get(const std::string& strFile) const { return m_results.at(strFile); }

    // A value in the form compared: what engines print differently for the same value (trailing
    // blanks, which ij drops; a decimal's trailing zeros; a timestamp's empty fraction; a double's
    // exponent form) made one, what differs in value kept apart.
    static std::string Normalised(const std::string& strValue);
    // Rows with each value normalised, sorted, so that they compare as a multiset.
    static CRows Comparable(const CRows& rows);
    // Whether two SELECT texts hold the same tokens: names and constants exactly, keywords in any
    // case, blanks between tokens not counted.
    static bool SameTokens(const std::string& strExpected, const std::string& strActual);

private:
    void Render(const CViewCorpusFile& file);
    // Whether the destination's text is to be run in its stand-in engine.
    bool RunsCopy(const CViewCorpusFile& file, EDestination nDestination) const;

    const std::vector<CViewCorpusFile>& m_files;
    std::map<std::string, CResult> m_results;
};
