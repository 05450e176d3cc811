CREATE TRIGGER [dbo].[a_u_Order]]s] ON [dbo].[Order]]s] AFTER UPDATE AS
BEGIN
    SET NOCOUNT ON;
    UPDATE h SET [timemark] = GETDATE(), [record_state] = CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END
        FROM [dbo].[history_store] AS h
        JOIN (SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i INTERSECT SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d) AS c ON h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [dbo].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'Order]s', c.[pk], c.[pk], 2
        FROM (SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i INTERSECT SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d) AS c
        WHERE NOT EXISTS (SELECT * FROM [dbo].[history_store] AS h WHERE h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk]);
    UPDATE h SET [timemark] = GETDATE(), [record_state] = 3
        FROM [dbo].[history_store] AS h
        JOIN (SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d EXCEPT SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i) AS c ON h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [dbo].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'Order]s', c.[pk], c.[pk], 3
        FROM (SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d EXCEPT SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i) AS c
        WHERE NOT EXISTS (SELECT * FROM [dbo].[history_store] AS h WHERE h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk]);
    UPDATE h SET [timemark] = GETDATE(), [record_state] = CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END
        FROM [dbo].[history_store] AS h
        JOIN (SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i EXCEPT SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d) AS c ON h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [dbo].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'Order]s', c.[pk], c.[pk], 1
        FROM (SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i EXCEPT SELECT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d) AS c
        WHERE NOT EXISTS (SELECT * FROM [dbo].[history_store] AS h WHERE h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk]);
END
GO
CREATE TRIGGER [dbo].[a_i_Order]]s] ON [dbo].[Order]]s] AFTER INSERT AS
BEGIN
    SET NOCOUNT ON;
    UPDATE h SET [timemark] = GETDATE(), [record_state] = CASE h.[record_state] WHEN 3 THEN 2 ELSE h.[record_state] END
        FROM [dbo].[history_store] AS h
        JOIN (SELECT DISTINCT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i) AS c ON h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [dbo].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'Order]s', c.[pk], c.[pk], 1
        FROM (SELECT DISTINCT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), i.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM inserted AS i) AS c
        WHERE NOT EXISTS (SELECT * FROM [dbo].[history_store] AS h WHERE h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk]);
END
GO
CREATE TRIGGER [dbo].[a_d_Order]]s] ON [dbo].[Order]]s] AFTER DELETE AS
BEGIN
    SET NOCOUNT ON;
    UPDATE h SET [timemark] = GETDATE(), [record_state] = 3
        FROM [dbo].[history_store] AS h
        JOIN (SELECT DISTINCT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d) AS c ON h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk];
    INSERT INTO [dbo].[history_store] ([timemark], [table_name], [pk_date_src], [pk_date_dest], [record_state])
        SELECT GETDATE(), N'Order]s', c.[pk], c.[pk], 3
        FROM (SELECT DISTINCT N'<order_0020id>' + ISNULL(REPLACE(REPLACE(REPLACE(CONVERT(nvarchar(max), d.[order id]), N'&', N'&amp;'), N'<', N'&lt;'), N'>', N'&gt;'), N'') + N'</order_0020id>' AS [pk] FROM deleted AS d) AS c
        WHERE NOT EXISTS (SELECT * FROM [dbo].[history_store] AS h WHERE h.[table_name] = N'Order]s' AND h.[pk_date_dest] = c.[pk]);
END
GO
