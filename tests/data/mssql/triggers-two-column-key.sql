ALTER TRIGGER [sales].[a_u_order lines] ON [sales].[order lines] AFTER UPDATE AS
BEGIN
    SET NOCOUNT ON;
    UPDATE h SET [timemark] = GETDATE(), [record_state] = CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END
        FROM [sales].[history_store] AS h
        JOIN (SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i INTERSECT SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d) AS c ON h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [sales].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'order lines', c.[pk], c.[pk], 2
        FROM (SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i INTERSECT SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d) AS c
        WHERE NOT EXISTS (SELECT * FROM [sales].[history_store] AS h WHERE h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk]);
    UPDATE h SET [timemark] = GETDATE(), [record_state] = 3
        FROM [sales].[history_store] AS h
        JOIN (SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d EXCEPT SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i) AS c ON h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [sales].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'order lines', c.[pk], c.[pk], 3
        FROM (SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d EXCEPT SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i) AS c
        WHERE NOT EXISTS (SELECT * FROM [sales].[history_store] AS h WHERE h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk]);
    UPDATE h SET [timemark] = GETDATE(), [record_state] = CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END
        FROM [sales].[history_store] AS h
        JOIN (SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i EXCEPT SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d) AS c ON h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [sales].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'order lines', c.[pk], c.[pk], 1
        FROM (SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i EXCEPT SELECT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d) AS c
        WHERE NOT EXISTS (SELECT * FROM [sales].[history_store] AS h WHERE h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk]);
END
GO
ALTER TRIGGER [sales].[a_i_order lines] ON [sales].[order lines] AFTER INSERT AS
BEGIN
    SET NOCOUNT ON;
    UPDATE h SET [timemark] = GETDATE(), [record_state] = CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END
        FROM [sales].[history_store] AS h
        JOIN (SELECT DISTINCT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i) AS c ON h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [sales].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'order lines', c.[pk], c.[pk], 1
        FROM (SELECT DISTINCT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM inserted AS i) AS c
        WHERE NOT EXISTS (SELECT * FROM [sales].[history_store] AS h WHERE h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk]);
END
GO
ALTER TRIGGER [sales].[a_d_order lines] ON [sales].[order lines] AFTER DELETE AS
BEGIN
    SET NOCOUNT ON;
    UPDATE h SET [timemark] = GETDATE(), [record_state] = 3
        FROM [sales].[history_store] AS h
        JOIN (SELECT DISTINCT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d) AS c ON h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [sales].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'order lines', c.[pk], c.[pk], 3
        FROM (SELECT DISTINCT N'<line_005Dno>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[line]]no]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</line_005Dno>' + N'<taken_0020at>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[taken at], 126), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</taken_0020at>' AS [pk] FROM deleted AS d) AS c
        WHERE NOT EXISTS (SELECT * FROM [sales].[history_store] AS h WHERE h.[table_name] = N'order lines' AND h.[pk_date_dest] = c.[pk]);
END
GO
