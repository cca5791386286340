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
				<script language="javascript">
					var gnoteimg = '<img src="../clip_anime.gif"/>';
					var gnoteimg_a = '<img src="../clip06.GIF"/>';
					var gnote = 'If you had QuickBooks 2004, and open, Vorlane would click through to QuickBooks and display the actual Customer, inside QuickBooks.';
					var gx = 0;
					function initnote()
					{
						var vobj = document.all['div_note'];
						if (gx == 0) vobj.innerHTML = gnoteimg;
						else vobj.innerHTML = gnoteimg_a;
						vobj.onclick = shownote;
					}
					function shownote()
					{
						var vobj = document.all['div_note'];
						vobj.innerHTML = gnote;
						vobj.onclick = initnote;
						gx++;
					}
				</script>
			</head>
			<body onload="javascript:initnote();">
				<p><img src="../xml_globe_00_tn.jpg" class="imgright"/>
				<font class="title">Customer Data View</font>
				<br><div id="div_note" class="note"></div></br>
				</p>
				<table border="1">
					<tr>
					<td class="th_left">Name</td>
					<td><xsl:value-of select="Name"/></td>
					<td class="th_left">Is Active</td>
					<td><xsl:value-of select="IsActive"/></td>
				</tr>
			</table>
		</body>
	</html>
</xsl:template>
</xsl:stylesheet>
