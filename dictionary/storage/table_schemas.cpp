#include "dictionary/storage/table_schemas.h"

#include <algorithm>
#include <iterator>

namespace dictdriver {
namespace {

constexpr uint16_t kNumberWidth = 8;
constexpr uint16_t kMemoReferenceWidth = 10;

constexpr ColumnSchema Id(TextView name) { return {name, ColumnKind::kUInt32, kNumberWidth, 4}; }
constexpr ColumnSchema Count(TextView name) { return {name, ColumnKind::kUInt16, kNumberWidth, 2}; }
constexpr ColumnSchema Letter(TextView name) { return {name, ColumnKind::kLetter, 2, 1}; }
constexpr ColumnSchema LongText(TextView name) { return {name, ColumnKind::kText, 254, 256}; }
// In the files these columns are one character wider than the bytes that hold them with their terminator.
constexpr ColumnSchema Text(TextView name, uint16_t bytes) {
  return {name, ColumnKind::kText, static_cast<uint16_t>(bytes + 1), bytes};
}
constexpr ColumnSchema Memo(TextView name, uint16_t bytes) {
  return {name, ColumnKind::kMemo, kMemoReferenceWidth, bytes};
}
constexpr ColumnSchema MemoToCut(TextView name, uint16_t bytes) {
  return {name, ColumnKind::kMemoToCut, kMemoReferenceWidth, bytes};
}

// The names are those in the files, misspellings included.

constexpr ColumnSchema kPlcColumns[] = {LongText(u"DictName"), LongText(u"HelpText"), Count(u"VerMajor"),
                                        Count(u"VerMinor"),    Letter(u"VerLetter"),  Id(u"DictID"),
                                        Count(u"NViews")};
constexpr TagSchema kPlcTags[] = {{u"tagDctId", u"DictID"}};

constexpr ColumnSchema kVwColumns[] = {Id(u"ViewID"),       LongText(u"ViewName"), LongText(u"HelpText"),
                                       Count(u"NTables"),   Count(u"NScreens"),    Count(u"NQueries"),
                                       Count(u"NGraphics"), Count(u"NLinks")};
constexpr TagSchema kVwTags[] = {{u"ViewId", u"ViewID"}};

constexpr ColumnSchema kVtbColumns[] = {Id(u"ViewID"), Id(u"VTableID"), Count(u"TableN")};
constexpr TagSchema kVtbTags[] = {
    {u"ViewId", u"ViewID", u"TableN"}, {u"VTblId", u"ViewID"}, {u"VTblNum", u"VTableID"}};

constexpr ColumnSchema kVqrColumns[] = {Id(u"ViewID"), Id(u"VQueryID"), Count(u"QueryN")};
constexpr TagSchema kVqrTags[] = {
    {u"ViewId", u"ViewID", u"QueryN"}, {u"VQueryId", u"ViewID"}, {u"VQueryNum", u"VQueryID"}};

constexpr ColumnSchema kVgpColumns[] = {Id(u"ViewID"), Id(u"VGraphID"), Count(u"GraphicN")};
constexpr TagSchema kVgpTags[] = {
    {u"ViewId", u"ViewID", u"GraphicN"}, {u"VGraphicId", u"ViewID"}, {u"VGraphNum", u"VGraphID"}};

constexpr ColumnSchema kVlkColumns[] = {Id(u"ViewID"), Id(u"VLinkID"), Count(u"LinkN")};
constexpr TagSchema kVlkTags[] = {
    {u"ViewId", u"ViewID", u"LinkN"}, {u"VLinkId", u"ViewID"}, {u"VLinkNum", u"VLinkID"}};

constexpr ColumnSchema kTblColumns[] = {Id(u"DctTblID"), Id(u"PTableID"), LongText(u"DctTblName"),
                                        LongText(u"HelpText"), Count(u"nFields")};
constexpr TagSchema kTblTags[] = {{u"VTableID", u"DctTblID"}};

constexpr ColumnSchema kQryColumns[] = {Id(u"DQueryID"),      Text(u"QueryName", 64), LongText(u"HelpText"),
                                        Text(u"LocName", 64), Text(u"AbsLoc", 128),   Text(u"RelLoc", 128)};
constexpr TagSchema kQryTags[] = {{u"DQueryId", u"DQueryID"}};

constexpr ColumnSchema kGphColumns[] = {Id(u"DGraphicID"),    Text(u"GraphName", 64), LongText(u"HelpText"),
                                        Text(u"LocName", 64), Text(u"AbsLoc", 128),   Text(u"RelLoc", 128)};
constexpr TagSchema kGphTags[] = {{u"DGraphicId", u"DGraphicID"}};

constexpr ColumnSchema kLnkColumns[] = {Id(u"DLinkID"),      LongText(u"LinkName"), LongText(u"HelpText"),
                                        Id(u"FromPTblID"),   Id(u"ToPTblID"),       Count(u"LookupType"),
                                        Count(u"PartMatch"), Count(u"JoinType"),    Count(u"NFromFld"),
                                        Count(u"NIndexes")};
constexpr TagSchema kLnkTags[] = {{u"DLinkId", u"DLinkID"}};

constexpr ColumnSchema kTfdColumns[] = {Id(u"DctTblID"), Id(u"DictFldID"), Count(u"FieldN")};
constexpr TagSchema kTfdTags[] = {
    {u"DTblId", u"DctTblID", u"FieldN"}, {u"DTblFldId", u"DctTblID"}, {u"DFldNum", u"DictFldID", u"FieldN"}};

constexpr ColumnSchema kLfdColumns[] = {Id(u"DTblLinkID"), Id(u"PFieldID"), Text(u"FormName", 64),
                                        Count(u"FieldN")};
constexpr TagSchema kLfdTags[] = {{u"DTblLkFNID", u"DTblLinkID", u"FieldN"},
                                  {u"DTblLinkID", u"DTblLinkID"},
                                  {u"DPhyFldID", u"PFieldID"},
                                  {u"DFormName", u"FormName"}};

constexpr ColumnSchema kLdxColumns[] = {Id(u"DTLnkIdxID"), Id(u"PIndexID"), Count(u"IndexN")};
constexpr TagSchema kLdxTags[] = {
    {u"DLnkIdxNId", u"DTLnkIdxID", u"IndexN"}, {u"DLnkIdxId", u"DTLnkIdxID"}, {u"DPhyIdxId", u"PIndexID"}};

constexpr ColumnSchema kFldColumns[] = {Id(u"DictFldID"),     LongText(u"FieldName"), LongText(u"HelpText"),
                                        Id(u"FormatInfo"),    Count(u"UserType"),     Id(u"PFieldID"),
                                        Text(u"FormName", 64)};
constexpr TagSchema kFldTags[] = {{u"PDctFldId", u"DictFldID"}};

constexpr ColumnSchema kPtbColumns[] = {
    Id(u"PTableID"),        Text(u"AliasName", 64), LongText(u"HelpText"), Text(u"SesUserId", 64),
    Text(u"LocName", 64),   Text(u"AbsLoc", 128),   Text(u"RelLoc", 128),  Id(u"ServerID"),
    Text(u"DictLoc1", 128), Text(u"DictLoc2", 128), Text(u"DirLoc1", 128), Text(u"DirLoc2", 128),
    Text(u"DbDllName", 64), Count(u"FileType"),     Count(u"LenInRec"),    Count(u"nParams"),
    Count(u"nFields"),      Count(u"nIndexes")};
constexpr TagSchema kPtbTags[] = {{u"tagPTblId", u"PTableID"}};

constexpr ColumnSchema kPsvColumns[] = {Id(u"PTableID"), Text(u"ServrName", 128), Text(u"DbName", 128),
                                        Text(u"UserId", 128)};
constexpr TagSchema kPsvTags[] = {{u"PSrvrId", u"PTableID"}};

constexpr ColumnSchema kPtfColumns[] = {Id(u"PTableID"), Id(u"PFieldID"), Count(u"FieldN")};
constexpr TagSchema kPtfTags[] = {
    {u"PTblFNId", u"PTableID", u"FieldN"}, {u"PhyFldId", u"PTableID"}, {u"PhyFldNum", u"PFieldID"}};

constexpr ColumnSchema kPtxColumns[] = {Id(u"PTableID"), Id(u"PIdxFldID"), Count(u"IndexN")};
constexpr TagSchema kPtxTags[] = {
    {u"PTblFldNId", u"PTableID", u"IndexN"}, {u"PhyTblId", u"PTableID"}, {u"PIdxFldNum", u"PIdxFldID"}};

constexpr ColumnSchema kPdxColumns[] = {Id(u"PIndexID"),     LongText(u"IndexName"),   LongText(u"Desc"),
                                        Count(u"IsValUniq"), LongText(u"IndexExpr"),   Count(u"NBytesExpr"),
                                        Count(u"NIndexes"),  Count(u"IndexType"),      Count(u"HasDfFile"),
                                        Count(u"HasDfTag"),  Text(u"DfFileName", 128), Text(u"DfTagNam", 64),
                                        Count(u"IsCaseSen"), Count(u"isAscnding")};
constexpr TagSchema kPdxTags[] = {{u"PIndexId", u"PIndexID"}};

constexpr ColumnSchema kPxfColumns[] = {Id(u"PIndexID"), Id(u"PFieldID"), Count(u"FieldN")};
constexpr TagSchema kPxfTags[] = {
    {u"PIdxFldNId", u"PIndexID", u"FieldN"}, {u"PhyFldId", u"PIndexID"}, {u"PFldNum", u"PFieldID"}};

constexpr ColumnSchema kPfdColumns[] = {Id(u"PFieldID"),      Text(u"FieldName", 64), LongText(u"HelpText"),
                                        Text(u"Prefix", 64),  Count(u"ValueType"),    Count(u"NByteFld"),
                                        Count(u"FileType"),   Text(u"Picture", 64),   Count(u"Alignment"),
                                        Count(u"Sortable"),   Count(u"NtFldType"),    Count(u"NtFldOffs"),
                                        Count(u"NByteNtFld"), Count(u"NDecPlaces")};
constexpr TagSchema kPfdTags[] = {{u"PFldTagId", u"PFieldID"}};

constexpr ColumnSchema kPfmColumns[] = {Text(u"FormName", 64), Memo(u"FormText", 1536),
                                        Text(u"FieldName", 64), LongText(u"HelpText")};
constexpr TagSchema kPfmTags[] = {{u"PFormName", u"FormName"}};

constexpr ColumnSchema kPpmColumns[] = {Id(u"PParamID"),         Text(u"ParamName", 64), Count(u"PValueType"),
                                        Count(u"NByteParam"),    Id(u"Precision"),       Count(u"Scale"),
                                        Memo(u"ParamValue", 327)};
constexpr TagSchema kPpmTags[] = {{u"PParamId", u"PParamID"}};

constexpr ColumnSchema kPtpColumns[] = {Id(u"PTableID"), Id(u"PParamID"), Count(u"ParamN")};
constexpr TagSchema kPtpTags[] = {
    {u"PhyTblId", u"PTableID", u"ParamN"}, {u"PhyParamId", u"PTableID"}, {u"ParamNum", u"PParamID"}};

constexpr ColumnSchema kScrColumns[] = {Id(u"SecurID"), Count(u"SecurType"), Id(u"GroupID"),
                                        Text(u"FormName", 50), MemoToCut(u"FormText", 1024)};
constexpr TagSchema kScrTags[] = {{u"SecurityId", u"SecurID"}};

constexpr ColumnSchema kDtaColumns[] = {Id(u"BrowseId"), LongText(u"ValueStr")};
constexpr TagSchema kDtaTags[] = {{u"BrowseId", u"BrowseId"}};

constexpr TableSchema kTableSchemas[] = {
    {TableId::kHeader, u"plc", 0, kPlcColumns, kPlcTags},
    {TableId::kViews, u"vw", 1, kVwColumns, kVwTags},
    {TableId::kViewTables, u"vtb", 2, kVtbColumns, kVtbTags},
    {TableId::kViewQueries, u"vqr", 4, kVqrColumns, kVqrTags},
    {TableId::kViewGraphics, u"vgp", 5, kVgpColumns, kVgpTags},
    {TableId::kViewLinks, u"vlk", 6, kVlkColumns, kVlkTags},
    {TableId::kTables, u"tbl", 7, kTblColumns, kTblTags},
    {TableId::kQueries, u"qry", 9, kQryColumns, kQryTags},
    {TableId::kGraphics, u"gph", 10, kGphColumns, kGphTags},
    {TableId::kLinks, u"lnk", 11, kLnkColumns, kLnkTags},
    {TableId::kTableFields, u"tfd", 12, kTfdColumns, kTfdTags},
    {TableId::kLinkFields, u"lfd", 13, kLfdColumns, kLfdTags},
    {TableId::kLinkIndexes, u"ldx", 14, kLdxColumns, kLdxTags},
    {TableId::kFields, u"fld", 15, kFldColumns, kFldTags},
    {TableId::kPhysicalTables, u"ptb", 16, kPtbColumns, kPtbTags},
    {TableId::kServers, u"psv", 17, kPsvColumns, kPsvTags},
    {TableId::kPhysicalTableFields, u"ptf", 18, kPtfColumns, kPtfTags},
    {TableId::kPhysicalTableIndexes, u"ptx", 19, kPtxColumns, kPtxTags},
    {TableId::kIndexes, u"pdx", 20, kPdxColumns, kPdxTags},
    {TableId::kIndexFields, u"pxf", 21, kPxfColumns, kPxfTags},
    {TableId::kFieldDescriptions, u"pfd", 22, kPfdColumns, kPfdTags},
    {TableId::kFormulas, u"pfm", 23, kPfmColumns, kPfmTags},
    {TableId::kParameters, u"ppm", 24, kPpmColumns, kPpmTags},
    {TableId::kPhysicalTableParams, u"ptp", 25, kPtpColumns, kPtpTags},
    {TableId::kSecurity, u"scr", 28, kScrColumns, kScrTags},
    {TableId::kBrowseData, u"dta", 29, kDtaColumns, kDtaTags},
};

constexpr bool IsIndexedByTableId() {
  for (size_t i = 0; i < std::size(kTableSchemas); ++i) {
    if (kTableSchemas[i].id != static_cast<TableId>(i)) return false;
  }
  return std::size(kTableSchemas) == kTableCount;
}
static_assert(IsIndexedByTableId());

}  // namespace

bool TableSchema::HasMemo() const {
  return std::any_of(columns.begin(), columns.end(),
                     [](const ColumnSchema& column) { return column.IsMemo(); });
}

std::vector<size_t> TableSchema::KeyColumns(const TagSchema& tag) const {
  std::vector<size_t> positions;
  for (const TextView key : {tag.first_key, tag.second_key}) {
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&](const ColumnSchema& column) { return column.name == key; });
    if (found != columns.end()) positions.push_back(found - columns.begin());
  }
  return positions;
}

const TableSchema& GetTableSchema(TableId table) { return kTableSchemas[static_cast<size_t>(table)]; }

std::span<const TableSchema> AllTableSchemas() { return kTableSchemas; }

}  // namespace dictdriver
