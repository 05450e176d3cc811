SET DATEFORMAT ymd;
-- File name: ${PATH}\n-- Created by MSSQL Library https://www.halvern-technologies.com\n
DROP DATABASE [shop];
GO
CREATE DATABASE [shop];
GO
USE [shop];
GO

---- Table structure for table `customer` 
----

CREATE TABLE [customer] ([id] INT IDENTITY(1,1) ,[name] NVARCHAR(100) NOT NULL  DEFAULT N'O''Brien' ,[balance] DECIMAL(10,2) NOT NULL  DEFAULT 0 ,[created] DATETIME NULL  ,[photo] VARBINARY(MAX) NULL  ,CONSTRAINT [customer_PK]  PRIMARY KEY  CLUSTERED  ([id])); 
 CREATE  NONCLUSTERED  INDEX [customer_name] ON [customer] ([name]);

---- Table structure for table `orders` 
----

CREATE TABLE [orders] ([id] INT IDENTITY(1,1)  ,[customer_id] INT NOT NULL  ,CONSTRAINT [orders_PK]  PRIMARY KEY  CLUSTERED  ([id])); 
ALTER TABLE [orders] ADD CONSTRAINT [orders_FK_customer] FOREIGN KEY ([customer_id]) REFERENCES [customer] ( [id] ) ON UPDATE NO ACTION ON DELETE CASCADE;
ALTER TABLE [orders] CHECK CONSTRAINT [orders_FK_customer];
-- Script complete. Rows written: 0.
