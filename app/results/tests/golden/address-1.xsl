<?xml version="1.0"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
	<xsl:output method="html" omit-xml-declaration="yes"/>
	<xsl:template match="//CustomerRet">
		<html>
			<head>
				<title></title>
				<style>
					BODY {font-family:Verdana, Arial, Sans-serif;font-size:10px;
					color:#000000; background:url(../dataview.gif);}
					TH {font-size:10px;color:#FFFFFF;background-color:dimgray;text-align:center;
					text-transform:uppercase;}
					.th_left {font-size:10px;color:#FFFFFF;background-color:dimgray;text-align:left;
					text-transform:uppercase;}
					TD {font-size:10px;text-align:left;vertical-align:top;}
					.td_center {font-size:10px;text-align:center;vertical-align:top;}
					.title {font-weight:bold;font-size:18px;color:#009999;text-align:left;vertical-align:top;}
					.innertable {width:100%;}
					.table_dtl {margin:0; padding:0; width:100%;}
					.td_dtl {margin:0; padding:0; text-align:left; vertical-align:top;}
					.th_dtl {margin:0; padding:0; text-align:left; vertical-align:top; background-color:#006666;
					color:#FFFFFF;}
					.imgright {display:inline;float:right;}
					.note {font-size:10px;font-style:italic;color:red;cursor:hand;}
				</style>
			</head>
			<body>
				<p><img src="../xml_globe_00_tn.jpg" class="imgright"/>
				<font class="title">Customer Data View</font>
				</p>
				<table border="1">
					<tr>
					<td class="th_left">Name</td>
					<td><xsl:value-of select="Name"/></td>
					<td colspan="2"></td>
				</tr>
					<tr>
						<td colspan="2">
							<table class="innertable">
								<tr>
									<th>
									Bill&#160;Address
								</th>
							</tr>
								<tr>
									<td>
									<xsl:value-of select="//CustomerRet/BillAddress/Addr1"/>
								</td>
							</tr>
								<tr>
									<td>
									<xsl:value-of select="//CustomerRet/BillAddress/City"/>
								</td>
							</tr>
						</table>
					</td>
					<td colspan="2"></td>
				</tr>
			</table>
		</body>
	</html>
</xsl:template>
</xsl:stylesheet>
